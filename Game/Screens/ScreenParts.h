// Pieces the game's full-screen panels share, built by code: a panel over a
// dimmed backdrop that closes it when tapped, with a card, its title and a
// close button, and labelled buttons and texts on it.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"

#include <functional>
#include <vector>

namespace Vexa {
class GameHud;
}

namespace Vexa::ScreenParts {

inline constexpr Engine::Color kCard{0.97f, 0.95f, 0.9f, 1};
inline constexpr Engine::Color kInk{0.15f, 0.17f, 0.3f, 1};
inline constexpr Engine::Color kMuted{0.45f, 0.47f, 0.55f, 1};
inline constexpr Engine::Color kGoldInk{0.72f, 0.46f, 0.02f, 1};
inline constexpr Engine::Color kGo{0.22f, 0.68f, 0.35f, 1};
inline constexpr Engine::Color kStop{0.85f, 0.3f, 0.25f, 1};
inline constexpr Engine::Color kOff{0.7f, 0.72f, 0.78f, 1};

struct Panel {
  Engine::GameObject* root = nullptr;  // hidden until opened
  Engine::RectTransform* card = nullptr;
  Engine::Button* backdrop = nullptr;  // a tap outside the card
  Engine::Button* close = nullptr;     // the card's X
};

// Shrinks its rectangle (never grows it) so it fits inside its parent's with
// a margin, whatever the window's shape.
class FitInParent final : public Engine::ComponentOf<FitInParent> {
public:
  static constexpr float kMargin = 16.0f;
  void Update() override;
};

// The open and close wiring of a screen opened from the HUD: `panel` is
// hidden now, a click on `open` calls onOpen and a click on any of `closes`
// calls onClose (empty buttons are passed over).
void WireOpenClose(const Engine::Ref<Engine::Button>& open, const std::vector<Engine::Ref<Engine::Button>>& closes,
                   const Engine::Ref<Engine::GameObject>& panel, std::function<void()> onOpen,
                   std::function<void()> onClose);
// Shows or hides `panel`; nothing when it is empty.
void ShowPanel(const Engine::Ref<Engine::GameObject>& panel, bool shown);
// Whether `panel` is set and showing.
bool IsShown(const Engine::Ref<Engine::GameObject>& panel);

// A panel stretched over `canvas` with a safe area the HUD fits, its card of
// `size` in the middle of it (shrunk to fit a small window), titled `title`.
Panel BuildPanel(Engine::Transform& canvas, GameHud& hud, const char* name, const char* title, Engine::Vec2 size);

// A rounded button with a centred label; `label` receives the label when given.
Engine::Button* AddButton(Engine::Transform& parent, const char* name, Engine::Vec2 anchor, Engine::Vec2 offset,
                          Engine::Vec2 size, const char* text, int fontSize, Engine::Color color,
                          Engine::Text** label = nullptr, Engine::Color ink = Engine::Color::White());
// A text of `size` anchored in `parent`, aligned as given.
Engine::Text* AddText(Engine::Transform& parent, const char* name, Engine::Vec2 anchor, Engine::Vec2 offset,
                      Engine::Vec2 size, const char* text, int fontSize, Engine::Color color,
                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);

} // namespace Vexa::ScreenParts
