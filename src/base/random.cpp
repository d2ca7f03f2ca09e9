// The process-wide pseudo-random generator.
#include "base/random.h"

namespace lumiframe::base {

int RandomGenerator::Next() {
  // The top 15 bits of a 32-bit draw: uniform over 0..32767, the same on every standard library.
  return static_cast<int>(engine_() >> 17);
}

RandomGenerator& ProcessRandom() {
  static RandomGenerator generator{std::random_device{}()};
  return generator;
}

}  // namespace lumiframe::base
