// Easing curves for tweens: progress in [0, 1] to eased progress. Out-quad is
// the default, as in the common tweening libraries.
#pragma once

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine };

constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

} // namespace Engine
