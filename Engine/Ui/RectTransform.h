// UI rectangles: anchors within the parent rectangle, a pivot, the anchored
// position of the pivot and the size beyond the anchors, held beside the
// object's Transform. The layout writes the pivot's place into the
// Transform's local position, so screen rectangles follow the transform
// chain (canvas scale included) up to the canvas.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"

#include <array>
#include <string>

namespace Engine {

class Canvas;
class Transform;

class RectTransform final : public ComponentOf<RectTransform> {
public:
  // A new object with a RectTransform, placed under `parent` (in the active
  // scene, or as a template when `parent` belongs to a template).
  static RectTransform* CreateObject(std::string name, Transform* parent = nullptr);

  // Normalised points of the parent rectangle: lower-left and upper-right anchors.
  Vec2 anchorMin() const { return m_anchorMin; }
  Vec2 anchorMax() const { return m_anchorMax; }
  void SetAnchorMin(Vec2 v) { m_anchorMin = v; }
  void SetAnchorMax(Vec2 v) { m_anchorMax = v; }
  void SetAnchors(Vec2 min, Vec2 max) { m_anchorMin = min; m_anchorMax = max; }
  // Normalised point of this rectangle that it is placed and scaled about.
  Vec2 pivot() const { return m_pivot; }
  void SetPivot(Vec2 v) { m_pivot = v; }
  // The pivot's offset from the anchors' reference point, in parent units.
  Vec2 anchoredPosition() const { return m_anchoredPosition; }
  void SetAnchoredPosition(Vec2 v) { m_anchoredPosition = v; }
  // Size beyond the distance between the anchors.
  Vec2 sizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vec2 v) { m_sizeDelta = v; }
  // Anchors on the parent's corners with no margin: fills the parent.
  void StretchToParent();

  // This rectangle in its own units, relative to its pivot.
  Rect rect() const;
  // The corners on the screen in pixels from the bottom-left corner: lower
  // left, upper left, upper right, lower right (rotation and scale included).
  std::array<Vec2, 4> ScreenCorners() const;
  // Axis-aligned bounds of the corners.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  // The RectTransform of the parent object, if it has one.
  RectTransform* parentRect() const;
  // The nearest canvas on this object or above it.
  Canvas* canvas() const;

private:
  // Lays out the chain from the top down to this rectangle: writes local
  // positions and returns this rectangle.
  Rect Layout() const;

  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_anchoredPosition{};
  Vec2 m_sizeDelta{100.0f, 100.0f};
};

} // namespace Engine
