// The UI scene group: the canvas, the UI event system and a text label.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Text.h"
#include "Framework/IGroup.h"

namespace Vexa {

class UIGroup final : public Engine::ComponentOf<UIGroup>, public IGroup {
public:
  Engine::Ref<Engine::Canvas> canvas;
  Engine::Ref<Engine::EventSystem> eventSystem;
  Engine::Ref<Engine::Text> textHello;

  void LocateGroup() override;
  static constexpr auto SceneSettings() {
    return std::tuple(&UIGroup::canvas, &UIGroup::eventSystem, &UIGroup::textHello);
  }
};

} // namespace Vexa
