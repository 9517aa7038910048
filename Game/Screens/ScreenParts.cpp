// Building the panels, their buttons and texts, fitting a card to its window,
// and the screens' open and close wiring.
#include "Game/Screens/ScreenParts.h"

#include "Engine/Core/Transform.h"
#include "Game/Hud/GameHud.h"
#include "Game/Hud/HudSprites.h"
#include "Game/Scene/SceneBuilding.h"

#include <algorithm>
#include <memory>

namespace Vexa::ScreenParts {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vec2;
using SceneBuilding::AddImage;
using SceneBuilding::AddLabel;
using SceneBuilding::Rect;

namespace {
// One rounded-box texture for every panel built while it is in use.
std::shared_ptr<Engine::Sprite> Box() {
  // The weak pointer does not own the sprite, so the texture can go with its last user; the next
  // call then makes a new one.
  static std::weak_ptr<Engine::Sprite> cached;
  std::shared_ptr<Engine::Sprite> box = cached.lock();
  if (!box) cached = box = HudSprites::RoundedBox();
  return box;
}
} // namespace

// Each close button gets its own copy of onClose, while onOpen has a single listener and is moved
// into it.
void WireOpenClose(const Engine::Ref<Engine::Button>& open, const std::vector<Engine::Ref<Engine::Button>>& closes,
                   const Engine::Ref<Engine::GameObject>& panel, std::function<void()> onOpen,
                   std::function<void()> onClose) {
  ShowPanel(panel, false);
  if (open) open->onClick().AddListener(std::move(onOpen));
  for (const auto& close : closes)
    if (close) close->onClick().AddListener(onClose);
}

void ShowPanel(const Engine::Ref<Engine::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

// Reads the panel's own flag only, so a panel under an inactive parent still counts as shown.
bool IsShown(const Engine::Ref<Engine::GameObject>& panel) { return panel && panel->activeSelf(); }

// Runs on every update, so the card follows a window that changes size while the panel is open.
void FitInParent::Update() {
  auto* self = gameObject().GetComponent<RectTransform>();
  const RectTransform* parent = self ? self->parentRect() : nullptr;
  if (!parent) return;
  const Engine::Rect room = parent->rect();
  const Vec2 size = self->sizeDelta();
  // An empty size would make the divisions below meaningless.
  if (size.x <= 0 || size.y <= 0) return;
  // A 480 by 600 card in a 400 by 800 room gives 368 / 480 = 0.77 across and 768 / 600 = 1.28
  // down; the smallest value, 0.77, wins, and the 1 stops any growth.
  const float scale = std::min({1.0f, (room.width - 2 * kMargin) / size.x, (room.height - 2 * kMargin) / size.y});
  // A room narrower than both margins gives a negative scale, which would mirror the card; the
  // floor of 0.1 prevents that.
  const float s = std::max(scale, 0.1f);
  // Both axes get the same scale, so comparing x is enough to skip needless writes.
  if (transform().localScale().x != s) transform().SetLocalScale({s, s, 1});
}

// The backdrop covers the whole canvas and is added before the safe area, so it lies behind the
// card. The two closing buttons come back without listeners; the caller has to wire them.
Panel BuildPanel(Engine::Transform& canvas, GameHud& hud, const char* name, const char* title, Vec2 size) {
  Panel panel;
  RectTransform* root = RectTransform::CreateObject(name, &canvas);
  root->StretchToParent();
  panel.root = &root->gameObject();
  RectTransform* backdrop = RectTransform::CreateObject("Backdrop", &root->transform());
  backdrop->StretchToParent();
  AddImage(*backdrop, {0, 0, 0, 0.55f}, true);
  panel.backdrop = backdrop->gameObject().AddComponent<Engine::Button>();
  RectTransform* area = RectTransform::CreateObject("SafeArea", &root->transform());
  area->StretchToParent();
  hud.m_SafeAreas.emplace_back(area);
  // The card is the backdrop's sibling, so a press on it reaches no button.
  panel.card = Rect("Card", area->transform(), {0.5f, 0.5f}, {0, 0}, size);
  AddImage(*panel.card, kCard, true);
  panel.card->gameObject().AddComponent<FitInParent>();
  Engine::Transform& c = panel.card->transform();
  // The title leaves 80 free on each side for the X in the corner: 320 wide on a 480 card.
  AddText(c, "Title", {0.5f, 1}, {0, -45}, {size.x - 160, 60}, title, 36, kInk);
  panel.close = AddButton(c, "ButtonClose", {1, 1}, {-50, -45}, {64, 64}, "X", 30, kOff, nullptr, kInk);
  panel.root->SetActive(false);
  return panel;
}

Engine::Button* AddButton(Engine::Transform& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size,
                          const char* text, int fontSize, Color color, Engine::Text** label, Color ink) {
  RectTransform* r = Rect(name, parent, anchor, offset, size);
  AddImage(*r, color, true)->SetSprite(Box());
  Engine::Text* t = AddLabel(*r, "Label", text, fontSize, ink);
  if (label) *label = t;
  // The button sits on the same object as its image, and BuildSettings relies on this to find the
  // face it recolours.
  return r->gameObject().AddComponent<Engine::Button>();
}

Engine::Text* AddText(Engine::Transform& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size,
                      const char* text, int fontSize, Color color, Engine::TextAnchor alignment) {
  // The name goes to the outer rectangle that holds the position; the returned text is its child,
  // called "Label".
  Engine::Text* label = AddLabel(*Rect(name, parent, anchor, offset, size), "Label", text, fontSize, color);
  label->SetAlignment(alignment);
  return label;
}

} // namespace Vexa::ScreenParts
