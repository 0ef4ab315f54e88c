// Deterministic random numbers for the sample league: xoshiro256** seeded through splitmix64, and
// our own mapping of its output to ranges and probabilities. The standard library's
// distributions differ between library versions; these do not, so one seed writes the same
// league on every machine and with every compiler.
#pragma once

#include <cstdint>

namespace sample_league {

struct random_stream {
    std::uint64_t s[4];
};

// One step of splitmix64: advances state and returns the next output.
std::uint64_t splitmix64(std::uint64_t& state);

// A stream for one purpose of one run: the same (seed, purpose, index) always gives the same
// numbers, and different purposes or indexes give unrelated ones. This is what lets a game be
// replayed on its own, without replaying everything that came before it.
random_stream make_stream(std::uint64_t seed, std::uint64_t purpose, std::uint64_t index = 0,
                          std::uint64_t attempt = 0);

std::uint64_t next(random_stream& r);
// A whole number 0 to n - 1, every value equally likely (n above 0).
std::uint32_t below(random_stream& r, std::uint32_t n);
// A whole number lo to hi, both included.
int between(random_stream& r, int lo, int hi);
// A real number in [0, 1), from the top 53 bits.
double unit(random_stream& r);
// True with probability p.
bool chance(random_stream& r, double p);
// A bell-shaped value around mean: the mean of four uniform draws, scaled so that its standard
// deviation is spread.
double bell(random_stream& r, double mean, double spread);

// Puts n items in a random order (Fisher-Yates, back to front).
template <typename T>
void shuffle(random_stream& r, T* items, std::uint32_t n) {
    for (std::uint32_t i = n; i > 1; --i) {
        const std::uint32_t j = below(r, i);
        T t = items[i - 1];
        items[i - 1] = items[j];
        items[j] = t;
    }
}

}  // namespace sample_league
