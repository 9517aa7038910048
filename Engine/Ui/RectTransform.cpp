// UI layout: anchors and pivot resolved against the parent rectangle, written
// into the transform chain; screen rectangles and hit tests through it.
#include "Engine/Ui/RectTransform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Ui/Canvas.h"

#include <algorithm>

namespace Engine {

RectTransform* RectTransform::CreateObject(std::string name, Transform* parent) {
  World& world = World::Current();
  const bool asTemplate = parent && parent->gameObject().IsTemplate();
  GameObject* go = asTemplate ? world.CreateTemplate(std::move(name)) : world.CreateObject(std::move(name));
  if (parent) go->transform().SetParent(parent, false);
  return go->AddComponent<RectTransform>();
}

void RectTransform::StretchToParent() {
  m_anchorMin = {0, 0};
  m_anchorMax = {1, 1};
  m_anchoredPosition = {};
  m_sizeDelta = {};
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

Rect RectTransform::Layout() const {
  Rect parent; // no parent rectangle: anchors collapse onto the parent's origin
  if (RectTransform* p = parentRect()) {
    parent = p->Layout();
  } else if (auto* c = gameObject().GetComponent<Canvas>()) {
    c->SyncToScreen(); // a root canvas is placed by the screen, not by anchors
    return {-m_pivot.x * m_sizeDelta.x, -m_pivot.y * m_sizeDelta.y, m_sizeDelta.x, m_sizeDelta.y};
  }

  const Vec2 refMin{parent.x + parent.width * m_anchorMin.x, parent.y + parent.height * m_anchorMin.y};
  const Vec2 refMax{parent.x + parent.width * m_anchorMax.x, parent.y + parent.height * m_anchorMax.y};
  const Vec2 span = refMax - refMin;
  const Vec2 size = span + m_sizeDelta;
  const Vec2 pivotAt{refMin.x + span.x * m_pivot.x + m_anchoredPosition.x,
                     refMin.y + span.y * m_pivot.y + m_anchoredPosition.y};
  Transform& t = transform();
  t.SetLocalPosition({pivotAt.x, pivotAt.y, t.localPosition().z});
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return Layout(); }

Rect RectTransform::ScreenRect() const {
  const Rect r = Layout();
  const Transform& t = transform();
  const Vec3 corners[4] = {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0}),
                           t.TransformPoint({r.xMin(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMax(), 0})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
  const Rect r = Layout();
  const Vec3 local = transform().InverseTransformPoint({p.x, p.y, transform().position().z});
  return r.Contains({local.x, local.y});
}

} // namespace Engine
