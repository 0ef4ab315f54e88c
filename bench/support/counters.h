// Counters of a benchmark averaged over its iterations: each iteration adds its figures, the
// report gives their means (a plain counter would show the last iteration's alone).
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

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

}  // namespace bench_support
