// ProgressCallback: how a build reports progress and learns that it should stop.
#pragma once

#include <functional>

namespace lumiframe::builder {

// Called once after the movie-wide frames, once after each slide's own frames and once after the
// save: N + 2 calls for N slides when nothing stops the build. Returns false to stop (the result
// of the last call is ignored). An empty callback never stops.
using ProgressCallback = std::function<bool()>;

inline bool GoOn(const ProgressCallback& progress) { return !progress || progress(); }

}  // namespace lumiframe::builder
