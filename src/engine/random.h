// The seedable random generator the game draws from.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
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
