// RandomGenerator: the pseudo-random source behind every random choice the program makes.
#pragma once

#include <cstdint>
#include <random>

namespace lumiframe::base {

class RandomGenerator {
 public:
  static constexpr int kMax = 32767;  // draws are 0..kMax, the range callers were written for

  explicit RandomGenerator(std::uint32_t seed) : engine_(seed) {}

  // A uniform draw in 0..kMax.
  int Next();
  void Seed(std::uint32_t seed) { engine_.seed(seed); }

 private:
  std::mt19937 engine_;
};

// The one generator of this process, seeded unpredictably at first use; tests reseed it.
RandomGenerator& ProcessRandom();

}  // namespace lumiframe::base
