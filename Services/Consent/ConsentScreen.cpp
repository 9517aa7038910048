// The consent screen's objects and layout (1080 x 1920 reference, drawn above
// every other canvas).
#include "Services/Consent/ConsentScreen.h"

#include "Engine/Core/Transform.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"

namespace Vexa {

namespace {
using Engine::RectTransform;
using Engine::Vec2;

// Builds the consent screen in code and returns its controller with the scene references filled
// in. Box makes a positioned, coloured rectangle, Label fills its parent with centred text, and
// MakeButton combines the two and adds the button. BuildConsentScreen puts background, loading
// indicator and panel under one canvas, which stays hidden until the controller shows it.
constexpr Engine::Color kInk{0.12f, 0.12f, 0.14f, 1.0f}; // dark text on the light panel

RectTransform* Box(const char* name, RectTransform* parent, Vec2 position, Vec2 size, Engine::Color color) {
  RectTransform* rt = RectTransform::CreateObject(name, &parent->transform());
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  rt->gameObject().AddComponent<Engine::Image>()->SetColor(color);
  return rt;
}

// The text has no size of its own: it stretches over the parent, so the parent's rectangle sets
// the room it has.
void Label(RectTransform* parent, const char* text, int fontSize, Engine::Color color = Engine::Color::White()) {
  RectTransform* rt = RectTransform::CreateObject("Text", &parent->transform());
  rt->StretchToParent();
  auto* label = rt->gameObject().AddComponent<Engine::Text>(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  // The text covers the whole button, so it must let clicks through to the image beneath.
  label->SetRaycastTarget(false);
}

Engine::Button* MakeButton(const char* name, RectTransform* parent, Vec2 position, Vec2 size, const char* text) {
  RectTransform* rt = Box(name, parent, position, size, {0.16f, 0.55f, 0.95f, 1.0f});
  Label(rt, text, 44);
  return rt->gameObject().AddComponent<Engine::Button>();
}
} // namespace

// Only the canvas is switched off at the end, not the root, so the controller and the event system
// stay active while nothing is visible.
ConsentController* BuildConsentScreen() {
  Engine::GameObject* root = Engine::GameObject::Create("Consent");
  auto* consent = root->AddComponent<ConsentController>();
  // Its own event system: the game's sits under the event controller, which
  // stays inactive until consent is given.
  root->AddComponent<Engine::EventSystem>();

  RectTransform* canvas = RectTransform::CreateObject("CanvasConsent", &root->transform());
  canvas->gameObject().AddComponent<Engine::Canvas>()->SetSortingOrder(100);
  auto* scaler = canvas->gameObject().AddComponent<Engine::CanvasScaler>();
  scaler->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  // Halfway between following the screen's width (0) and its height (1).
  scaler->SetMatchWidthOrHeight(0.5f);

  // The game's own dark blue, nearly opaque: the board is not built yet.
  RectTransform* background = Box("Background", canvas, {}, {}, {0.13f, 0.17f, 0.27f, 0.95f});
  // Replaces the empty position and size given to Box, so the background covers the whole canvas.
  background->StretchToParent();
  RectTransform* loading = Box("Loading", canvas, {}, {160, 160}, Engine::Color::White());
  loading->GetGameObject()->GetComponent<Engine::Image>()->SetRaycastTarget(false);

  // Created after the background and the indicator, so it is drawn over both.
  RectTransform* panel = Box("PanelConsent", canvas, {}, {900, 760}, {0.96f, 0.96f, 0.96f, 1.0f});
  RectTransform* title = RectTransform::CreateObject("Title", &panel->transform());
  title->SetAnchoredPosition({0, 290});
  // 820 of the panel's 900 units leaves (900 - 820) / 2 = 40 on each side; the message below has
  // the same width.
  title->SetSizeDelta({820, 100});
  Label(title, "Your privacy", 60, kInk);
  RectTransform* message = RectTransform::CreateObject("Message", &panel->transform());
  message->SetAnchoredPosition({0, 130});
  message->SetSizeDelta({820, 300});
  Label(message, "We use your data to keep your progress, show ads and improve the game. "
                 "Please accept to continue.",
        40, kInk);
  consent->btnConsentURL = MakeButton("BtnPrivacy", panel, {0, -70}, {640, 110}, "Privacy Policy");
  consent->btnAccept = MakeButton("BtnAccept", panel, {0, -250}, {640, 140}, "Accept");
  // Put together by hand because MakeButton fixes a blue box and large white text, while this one
  // is grey with small dark text.
  RectTransform* decline = Box("BtnDecline", panel, {0, -345}, {420, 60}, {0.75f, 0.77f, 0.82f, 1.0f});
  Label(decline, "Decline", 34, kInk);
  consent->btnDecline = decline->gameObject().AddComponent<Engine::Button>();
  // StartGetConsent never touches this button, so it must start hidden; AskAgain shows it and the
  // answer hides it again.
  decline->gameObject().SetActive(false);

  // The controller reaches these objects only through its references, and its SetActive skips an
  // empty one without a message, so a missing assignment shows up only as an object that never
  // changes.
  consent->canvasConsent = &canvas->gameObject();
  consent->loadingObj = &loading->gameObject();
  consent->panelConsent = &panel->gameObject();
  canvas->gameObject().SetActive(false);
  return consent;
}

} // namespace Vexa
