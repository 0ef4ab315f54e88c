// Counters of a benchmark averaged over its iterations: each iteration adds its figures, the
// report gives their means (a plain counter would show the last iteration's alone).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

class averaged_counters {
public:
    void add(const std::string& name, double value) { sums_[name] += value; }
    void report(benchmark::State& state) const {
        for (const auto& [name, sum] : sums_) state.counters[name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
    }

private:
    std::map<std::string, double> sums_;
};

// The median of some timings (the upper one of the middle two); 0 for none.
inline double median_of(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace bench_support
