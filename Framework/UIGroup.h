// The UI scene group: the canvas, the UI event system and a text label.
#pragma once
#include "Engine/Core/Component.h"
#include "Framework/IGroup.h"

namespace Vexa {

class UIGroup final : public Engine::ComponentOf<UIGroup>, public IGroup {
public:
  void LocateGroup() override;
};

} // namespace Vexa
