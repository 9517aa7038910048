// The canvas scale factor from the screen size and the reference resolution.
#include "Engine/Ui/CanvasScaler.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Derives a scale factor from the screen size and refits the canvas on the same object through
// SyncToScreen, which asks back for that factor while the scaler is enabled. The setters keep
// stored values finite and in range, so the logarithms stay defined.
void CanvasScaler::SetReferenceResolution(Vec2 r) {
  if (!std::isfinite(r.x) || !std::isfinite(r.y)) return;
  m_reference = {std::max(1.0f, r.x), std::max(1.0f, r.y)};
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  if (std::isfinite(match)) m_match = std::clamp(match, 0.0f, 1.0f);
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
  if (std::isfinite(factor) && factor > 0.0f) m_constant = factor;
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (m_mode == CanvasScaleMode::ConstantPixelSize) return m_constant;
  // A screen side of 0 counts as 1, since log2(0) is minus infinity.
  const float logWidth = std::log2(std::max(1.0f, screen.x) / m_reference.x);
  const float logHeight = std::log2(std::max(1.0f, screen.y) / m_reference.y);
  // In log space opposite ratios cancel: 1600 x 300 against 800 x 600 gives 1 and -1, and a match
  // of 0.5 yields 2^0 = 1.
  return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

float CanvasScaler::scaleFactor() const {
  return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

void CanvasScaler::Apply() const {
  if (auto* canvas = gameObject().GetComponent<Canvas>()) canvas->SyncToScreen();
}

} // namespace Engine
