// Choices drawn from the run's one generator, so a seed replays them in the same order.
#pragma once

#include <random>
#include <vector>

namespace lumiframe::app::abuse {

using Random = std::mt19937;

// A whole number in [low, high].
inline int Between(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

inline bool Chance(Random& random, int percent) { return Between(random, 1, 100) <= percent; }

template <typename T>
const T& Pick(Random& random, const std::vector<T>& items) {
  return items[static_cast<std::size_t>(Between(random, 0, static_cast<int>(items.size()) - 1))];
}

}  // namespace lumiframe::app::abuse
