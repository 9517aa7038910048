// The UI scene group: the canvas, the UI event system and a text label.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Text.h"
#include "Framework/IGroup.h"

namespace Vexa {

// Read it with _BaseController::UI(); the references are handles to scene
// objects (the scene owns them) and read as null once those are destroyed.
class UIGroup final : public Engine::ComponentOf<UIGroup>, public IGroup {
public:
  Engine::Ref<Engine::Canvas> canvas;           // the root canvas the screens are drawn on
  Engine::Ref<Engine::EventSystem> eventSystem; // the UI input (pointer and keys) of the scene
  Engine::Ref<Engine::Text> textHello;          // a label the test controller moves; may be empty

  void LocateGroup() override;
  // The members a scene file sets.
  static constexpr auto SceneSettings() {
    return std::tuple(&UIGroup::canvas, &UIGroup::eventSystem, &UIGroup::textHello);
  }
};

} // namespace Vexa
