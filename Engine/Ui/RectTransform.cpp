// UI layout: anchors and pivot resolved against the parent rectangle, written
// into the transform chain; screen rectangles and hit tests through it.
#include "Engine/Ui/RectTransform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Ui/Canvas.h"

#include <algorithm>

namespace Engine {

// Resolves UI rectangles on demand: nothing is cached, and every query for a rectangle, its
// corners or a hit goes through Layout() first. Layout() climbs the unbroken run of RectTransform
// parents, then works back down, writing each pivot's place into its Transform. The screen queries
// depend on that order, because they convert points through the transform chain just written.
// Setters therefore change only fields, and a Transform keeps its old position until the next
// query.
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

// The search starts at this object, so a canvas on the object itself wins over one further up.
Canvas* RectTransform::canvas() const {
  for (Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

// Although const, this moves Transforms: its own and those of the ancestors it lays out. Take a
// parent with x = -100 and width 200, anchors 0 and 1, pivot 0.5 and a sizeDelta of -20. The span
// is 200, the size 180, the pivot lands at -100 + 200 * 0.5 = 0, and the result runs from -90 to
// 90.
Rect RectTransform::Layout() const {
  Rect parent; // no parent rectangle: anchors collapse onto the parent's origin
  // This test comes before the canvas test, so a canvas below another RectTransform is laid out by
  // its anchors like any other element.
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
  // Only x and y come from the layout; z is kept as it was set on the Transform.
  t.SetLocalPosition({pivotAt.x, pivotAt.y, t.localPosition().z});
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return Layout(); }

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  // Must run before TransformPoint, which would otherwise use positions from an earlier layout.
  const Rect r = Layout();
  const Transform& t = transform();
  const Vec2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = t.TransformPoint({local[i].x, local[i].y, 0});
    out[static_cast<std::size_t>(i)] = {p.x, p.y};
  }
  return out;
}

Rect RectTransform::ScreenRect() const {
  const auto corners = ScreenCorners();
  // Starting from a real corner rather than zero keeps the screen origin out of the bounds.
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
  const Rect r = Layout();
  // The point is taken back into local units, so a rectangle turned in the screen plane is tested
  // by its true shape and not by the larger bounds of ScreenRect().
  const Vec3 local = transform().InverseTransformPoint({p.x, p.y, transform().position().z});
  return r.Contains({local.x, local.y});
}

} // namespace Engine
