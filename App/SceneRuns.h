// The game's scene runs (no autoplay): in a window, where a person plays with
// mouse or touch, or headless for a number of frames; either can record its
// input and deltas to a file or replay such a file.
#pragma once
#include "App/GameFlags.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexa {
struct ServicesConfig;
}

namespace App {

// The game in a window. Nothing when no window can be opened (no display, or
// no OpenGL 3.3, or a build without the window backend); otherwise the exit code.
std::optional<int> RunWindow(const GameFlags& flags, std::int64_t seed,
                             std::shared_ptr<Vexa::ServicesConfig> services);
// The scene headless, on the simulated clock.
int RunHeadlessScene(const GameFlags& flags, std::int64_t seed, std::shared_ptr<Vexa::ServicesConfig> services);

} // namespace App
