// Graphics: the drawable UI elements (images, texts). Each has a colour, sits
// on a RectTransform under a canvas and, when it is a raycast target, takes
// the presses that land on its rectangle.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
  Color color() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  bool raycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool on) { m_raycastTarget = on; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Active, enabled, a raycast target, and the point (screen pixels) within its rectangle.
  bool Raycast(Vec2 screenPoint) const;

protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

private:
  Color m_color = Color::White();
  bool m_raycastTarget = true;
};

} // namespace Engine
