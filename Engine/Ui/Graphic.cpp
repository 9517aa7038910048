// Graphic lookups and the press hit test.
#include "Engine/Ui/Graphic.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

// Looks up the rectangle and canvas on each call and caches neither; without a RectTransform both
// come back null. Raycast checks its switches before the rectangle, and a missing rectangle counts
// as a miss.
RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
  if (!m_raycastTarget || !IsActiveAndEnabled()) return false;
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

} // namespace Engine
