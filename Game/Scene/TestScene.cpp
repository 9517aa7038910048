// Building the test scene's objects.
#include "Game/Scene/TestScene.h"

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/EventController.h"
#include "Framework/UIGroup.h"
#include "Game/Scene/SceneBuilding.h"
#include "Game/TestController.h"

namespace Vexa {

namespace {
using Engine::Color;
using Engine::GameObject;
using SceneBuilding::AddLabel;
using SceneBuilding::Child;
using SceneBuilding::Rect;

// Builds one root with the test controller and the UI group. The controller never gets the label
// directly: it finds it through the UIGroup, so the group's fields have to be filled here.
void Build() {
  GameObject* root = GameObject::Create("EventController");
  root->AddComponent<EventController>()->m_SceneRootObj = root;
  Child("TestController", root->transform())->AddComponent<TestController>();

  GameObject* group = Child("UI", root->transform());
  auto* ui = group->AddComponent<UIGroup>();
  ui->eventSystem = Child("EventSystem", group->transform())->AddComponent<Engine::EventSystem>();
  Engine::RectTransform* canvasRect = Engine::RectTransform::CreateObject("Canvas", &group->transform());
  ui->canvas = canvasRect->gameObject().AddComponent<Engine::Canvas>();
  auto* scaler = canvasRect->gameObject().AddComponent<Engine::CanvasScaler>();
  scaler->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({540, 960});
  scaler->SetMatchWidthOrHeight(0.5f);

  // The label starts a little above the centre and swings 200 units down.
  Engine::RectTransform* hello = Rect("TextHello", canvasRect->transform(), {0.5f, 0.5f}, {0, 100}, {480, 110});
  // The text sits on the rectangle's own object and not on a child as AddLabel would make it,
  // because the controller looks for the RectTransform on the object that carries the text.
  auto* text = hello->gameObject().AddComponent<Engine::Text>("Hello, Vexa!");
  text->SetFontSize(52);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetColor({1, 0.8f, 0.3f, 1});
  ui->textHello = text;
  Engine::RectTransform* hint = Rect("Hint", canvasRect->transform(), {0.5f, 0}, {0, 90}, {480, 60});
  AddLabel(*hint, "Label", "press space to reload", 26, {0.8f, 0.84f, 0.95f, 1});
}
} // namespace

// The lambda captures nothing, so each load builds the same scene from scratch.
Engine::SceneEntry TestScene() {
  return {"Test", [](Engine::Scene&) { Build(); }};
}

} // namespace Vexa
