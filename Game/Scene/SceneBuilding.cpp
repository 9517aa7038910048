// The scene-building pieces.
#include "Game/Scene/SceneBuilding.h"

namespace Vexa::SceneBuilding {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vec2;

GameObject* Child(const char* name, Transform& parent) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  return go;
}

// Both anchors are the same point, so the rectangle does not stretch with its parent and `size` is
// its real size. The position is then measured from that one point.
RectTransform* Rect(const char* name, Transform& parent, Vec2 anchor, Vec2 offset, Vec2 size) {
  RectTransform* r = RectTransform::CreateObject(name, &parent);
  r->SetAnchors(anchor, anchor);
  r->SetAnchoredPosition(offset);
  r->SetSizeDelta(size);
  return r;
}

// `takesPresses` decides whether the image is a raycast target; decorations pass false so that
// they don't block what is behind them.
Engine::Image* AddImage(RectTransform& r, Color color, bool takesPresses) {
  auto* img = r.gameObject().AddComponent<Engine::Image>();
  img->SetColor(color);
  img->SetRaycastTarget(takesPresses);
  return img;
}

// The text gets a child object of its own, so it can sit on a rectangle that already carries an
// image. Stretching makes it follow the parent's size, and with the raycast target off a press
// reaches the button underneath.
Engine::Text* AddLabel(RectTransform& parent, const char* name, const char* text, int size, Color color) {
  RectTransform* r = RectTransform::CreateObject(name, &parent.transform());
  r->StretchToParent();
  auto* label = r->gameObject().AddComponent<Engine::Text>(text);
  label->SetFontSize(size);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

} // namespace Vexa::SceneBuilding
