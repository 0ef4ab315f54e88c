#include "tools/sample_league/random.h"

namespace sample_league {

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

random_stream make_stream(std::uint64_t seed, std::uint64_t purpose, std::uint64_t index, std::uint64_t attempt) {
    // Each part goes through a splitmix64 step of its own before the next is mixed in, so that
    // nearby seeds, purposes and indexes do not give overlapping streams.
    std::uint64_t state = seed;
    std::uint64_t h = splitmix64(state);
    state = h ^ (purpose * 0xD1B54A32D192ED03ULL);
    h = splitmix64(state);
    state = h ^ (index * 0x8CB92BA72F3D8DD7ULL);
    h = splitmix64(state);
    state = h ^ (attempt * 0xABC98388FB8FAC03ULL);
    random_stream r{};
    for (std::uint64_t& word : r.s) word = splitmix64(state);
    return r;
}

static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t next(random_stream& r) {
    std::uint64_t* s = r.s;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

std::uint32_t below(random_stream& r, std::uint32_t n) {
    if (n <= 1) return 0;
    // Rejects the few top values that would make the low ones more likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t x = next(r);
    while (x >= limit) x = next(r);
    return static_cast<std::uint32_t>(x % n);
}

int between(random_stream& r, int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(below(r, static_cast<std::uint32_t>(hi - lo + 1)));
}

double unit(random_stream& r) { return static_cast<double>(next(r) >> 11) * 0x1.0p-53; }

bool chance(random_stream& r, double p) { return unit(r) < p; }

double bell(random_stream& r, double mean, double spread) {
    // The mean of four uniforms has standard deviation 1 / sqrt(48) = 0.1443.
    // (Drawn one at a time: the order in which the operands of + are evaluated is unspecified.)
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += unit(r);
    const double m = sum / 4.0;
    return mean + (m - 0.5) * spread / 0.14433756729740644;
}

}  // namespace sample_league
