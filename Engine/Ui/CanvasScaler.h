// Canvas scalers: choose a canvas's scale factor from the screen size. With
// ScaleWithScreenSize the factor blends the width and height ratios to the
// reference resolution logarithmically: 2^lerp(log2(w/refW), log2(h/refH), match).
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Vector.h"

namespace Engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public ComponentOf<CanvasScaler> {
public:
  CanvasScaleMode scaleMode() const { return m_mode; }
  void SetScaleMode(CanvasScaleMode mode) { m_mode = mode; }
  Vec2 referenceResolution() const { return m_reference; }
  // Each side is kept at one pixel or more.
  void SetReferenceResolution(Vec2 resolution);
  // 0 matches the width, 1 the height; kept within [0, 1].
  float matchWidthOrHeight() const { return m_match; }
  void SetMatchWidthOrHeight(float match);
  // The factor used in ConstantPixelSize mode (kept above zero).
  float constantScaleFactor() const { return m_constant; }
  void SetConstantScaleFactor(float factor);

  // The factor for a screen of the given size in pixels, and for the current screen.
  float ScaleFactorFor(Vec2 screenSize) const;
  float scaleFactor() const;

  // Keeps the canvas on this object fitted to the screen.
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

private:
  void Apply() const;

  CanvasScaleMode m_mode = CanvasScaleMode::ConstantPixelSize;
  Vec2 m_reference{800.0f, 600.0f};
  float m_match = 0.0f;
  float m_constant = 1.0f;
};

} // namespace Engine
