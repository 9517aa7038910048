// Building the tap counter's scene objects.
#include "TapCounterScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"
#include "Framework/DataController.h"
#include "Framework/EventController.h"
#include "Framework/StaticObjectsContainer.h"
#include "Framework/UIGroup.h"
#include "Modules/DeveloperModules.h"
#include "Services/Consent/ConsentScreen.h"
#include "Services/ServicesController.h"
#include "TapCounterController.h"
#include "TapCounterRecord.h"

namespace TapCounter {

namespace {
using Engine::GameObject;
using Engine::RectTransform;

// Attaches the new object before returning it, so components the caller adds to the result already
// sit under their parent.
GameObject* Child(const char* name, Engine::Transform& parent) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  return go;
}

// The controllers that outlive scene loads sit under the static container.
void AddPersistentControllers(std::shared_ptr<Vexa::ServicesConfig> services) {
  GameObject* statics = GameObject::Create("StaticObjectsContainer");
  auto* container = statics->AddComponent<Vexa::StaticObjectsContainer>();
  Engine::Transform& controllers = Child("Controllers", statics->transform())->transform();
  container->staticControllersParent = &controllers;

  auto* data = Child("DataController", controllers)->AddComponent<Vexa::DataController>();
  data->m_GameConfig = std::make_shared<Vexa::GameConfig>();
  // TapCounterController and the headless run reach this record through GameRecord<TapRecord>(),
  // so it is registered here, before BehaviourStart reads the stored count.
  data->m_GameRecord.Keep<TapRecord>("TapCounter"); // the game's own record
  auto* hub = Child("ServicesController", controllers)->AddComponent<Vexa::ServicesController>();
  hub->config = std::move(services);
  Vexa::BuildConsentScreen(); // asks once; the scene waits for the answer
}

// A canvas scaled from 540x960 with the count and the button.
void AddUi(GameObject& root, TapCounterController& counter) {
  GameObject* group = Child("UI", root.transform());
  group->AddComponent<Vexa::UIGroup>();
  Child("EventSystem", group->transform())->AddComponent<Engine::EventSystem>();
  RectTransform* canvas = RectTransform::CreateObject("Canvas", &group->transform());
  canvas->gameObject().AddComponent<Engine::Canvas>();
  auto* scaler = canvas->gameObject().AddComponent<Engine::CanvasScaler>();
  scaler->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  // Sizes and positions below are in these reference units: on a 1080x1920 screen both ratios are
  // 2, so the 480x120 label covers 960x240 pixels.
  scaler->SetReferenceResolution({540, 960});

  RectTransform* label = RectTransform::CreateObject("Count", &canvas->transform());
  // Both anchors at the same point make the size delta the label's whole size, whatever the canvas
  // measures.
  label->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  label->SetAnchoredPosition({0, 160});
  label->SetSizeDelta({480, 120});
  // A placeholder: BehaviourStart replaces it through ShowCount with the configured word and the
  // stored count, for example "Taps: 7".
  auto* text = label->gameObject().AddComponent<Engine::Text>("Taps: 0");
  text->SetFontSize(64);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetColor(Engine::Color::White());
  counter.m_TextCount = text;

  RectTransform* button = RectTransform::CreateObject("ButtonTap", &canvas->transform());
  button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  button->SetSizeDelta({300, 140});
  button->gameObject().AddComponent<Engine::Image>()->SetColor({0.2f, 0.55f, 0.95f, 1});
  RectTransform* caption = RectTransform::CreateObject("Label", &button->transform());
  caption->StretchToParent();
  auto* captionText = caption->gameObject().AddComponent<Engine::Text>("TAP");
  captionText->SetFontSize(56);
  captionText->SetAlignment(Engine::TextAnchor::MiddleCenter);
  captionText->SetColor(Engine::Color::White());
  // The caption stretches over the whole button, so it is kept out of pointer hits; otherwise it
  // would lie between a tap and the button's image.
  captionText->SetRaycastTarget(false);
  // BehaviourStart adds the tap listener through this reference, and the headless run presses the
  // centre of the RectTransform on the same object, so the Button has to stay on an object that
  // has one.
  counter.m_ButtonTap = button->gameObject().AddComponent<Engine::Button>();
}

// The counter is created before the UI because AddUi fills in its label and button references;
// both hang under the root that the event controller holds as its scene root.
void Build(std::shared_ptr<Vexa::ServicesConfig> services) {
  AddPersistentControllers(std::move(services));
  GameObject* root = GameObject::Create("EventController");
  root->AddComponent<Vexa::EventController>()->m_SceneRootObj = root;
  auto* counter = Child("TapCounterController", root->transform())->AddComponent<TapCounterController>();
  AddUi(*root, *counter);
  _VexaModules::BuildDeveloperModules(); // the cheat panel, opened by corner taps
}
} // namespace

Engine::SceneEntry TapCounterScene(std::shared_ptr<Vexa::ServicesConfig> services) {
  // The lambda keeps its own shared pointer and hands Build a copy, so the move inside Build never
  // empties it and a repeated load gets the same configuration.
  return {"TapCounter", [services](Engine::Scene&) { Build(services); }};
}

} // namespace TapCounter
