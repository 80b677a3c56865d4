#pragma once
// Work that must not hold back the paint a change has just asked for: run on
// the main thread once the paints waiting now have run.

#include <functional>

namespace platform {

// Runs `job` on the main thread after the paints already asked for; at
// once when there is no application (nothing is painted).
void afterPaint(std::function<void()> job);

}  // namespace platform
