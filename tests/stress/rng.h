// The random source of the stress run: the same sequence for the same seed on
// every platform (mt19937_64 is fully specified, and no standard distribution,
// whose algorithm each library chooses, is used).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace drivecalc::stress {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : engine_(seed) {}

    // A number in 0 .. n - 1 (n > 0); the slight bias of the remainder does
    // not matter here.
    std::uint64_t below(std::uint64_t n) { return engine_() % n; }
    std::size_t index(std::size_t n) { return static_cast<std::size_t>(below(n)); }
    int between(int low, int high) {  // low .. high, both included
        return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low + 1)));
    }
    bool chance(unsigned percent) { return below(100) < percent; }

    template <typename Range>
    const auto& pick(const Range& range) {
        return range[index(std::size(range))];
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace drivecalc::stress
