// Root canvas placement over the screen and the draw-order walk of its graphics.
#include "Engine/Ui/Canvas.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {
// Gathers graphics in a depth-first walk that adds an object's own graphics before its children's,
// so later entries lie on top. An inactive object or a disabled nested canvas cuts off its whole
// subtree, and the list is not cleared, so several canvases can append to one. Apart from that,
// SyncToScreen fits a root canvas to the screen, using the factor of an enabled scaler or else the
// stored one.
void Collect(const GameObject& go, const Canvas& root, std::vector<Graphic*>& out) {
  if (!go.activeInHierarchy()) return;
  if (auto* nested = go.GetComponent<Canvas>(); nested && nested != &root && !nested->IsEnabled()) return;
  for (auto& c : go.Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
  const Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i).gameObject(), root, out);
}
} // namespace

float Canvas::scaleFactor() const {
  if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
    return scaler->scaleFactor();
  return m_scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
  // A stored factor of zero would make SyncToScreen divide by zero.
  if (std::isfinite(factor) && factor > 0.0f) m_scaleFactor = factor;
}

bool Canvas::isRootCanvas() const { return gameObject().GetComponent<RectTransform>() && !rectTransform()->parentRect(); }

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Canvas::SyncToScreen() const {
  RectTransform* rt = rectTransform();
  if (!rt || rt->parentRect()) return;
  const float s = scaleFactor();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  // On a 1920 x 1080 screen with a factor of 2 this gives 960 x 540 units, which the scale set
  // below turns back into pixels.
  rt->SetSizeDelta({w / s, h / s});
  Transform& t = transform();
  t.SetPosition({w * 0.5f, h * 0.5f, 0.0f});
  t.SetRotation(Quat::Identity());
  t.SetLocalScale({s, s, s});
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(gameObject(), *this, out); }

} // namespace Engine
