// The seedable random generator the game draws from.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty. The same numbers
  // for a seed with every standard library (each library's uniform_int_distribution draws its own way, so a
  // browser's game would differ from the desktop's): plain rejection of the generator's top remainder.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // a whole number of spans
    uint64_t x = gen_();
    while (x >= limit) x = gen_();
    return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
  }
  // Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
  }
  // Float in [0, 1].
  float Value() { return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
