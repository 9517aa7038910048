// The hello label's tween and the reload on the space key.
#include "Game/TestController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/Controllers.h"
#include "Framework/EventList.h"
#include "Framework/UIGroup.h"

namespace Vexa {

// Registers this instance under its type, which is how other code can look it up through
// Controllers.
void TestController::LocateController() { Controllers::Add<TestController>(this); }

bool TestController::IsActive() { return gameObject().activeSelf(); }

void TestController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
  if (gameEvent == EventList::NONE) Engine::Log::Info("event none");
}

// Each lookup passes a null on, so a missing group, label or rectangle ends in the same error
// branch and no tween is started.
void TestController::BehaviourStart() {
  UIGroup* ui = UI();
  Engine::Text* label = ui ? ui->textHello.Get() : nullptr;
  Engine::Log::Info("textHello", label ? &label->gameObject() : nullptr);
  Engine::RectTransform* rect = label ? label->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
  if (!rect) {
    Engine::Log::Error("TestController: the scene's UIGroup has no textHello label to move", this);
    return;
  }
  // The target is worked out once, from the label's position at the start: 100 - 200 = -100. Yoyo
  // plays each leg of 2 s back again, so a full swing takes 4 s, and -1 repeats it without end.
  Engine::Tweens::AnchorPosY(*rect, rect->anchoredPosition().y - kTweenDistance, kTweenSeconds)
      .SetLoops(-1, Engine::LoopType::Yoyo);
}

void TestController::BehaviourUpdate(float) {
  if (!Engine::Input::GetKeyDown(Engine::KeyCode::Space)) return;
  Engine::Log::Info("Reload Scene");
  // The label's tween never finishes by itself, so it is discarded before the load replaces the
  // label it moves.
  Engine::Tweens::KillAll();
  Engine::World::Current().LoadScene(0);
}

} // namespace Vexa
