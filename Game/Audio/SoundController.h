// The game's sound: loads the cues of GameCues.h when the mixer is open,
// keeps the music loop playing, plays each cue on the game event that names
// it (the stretch and the creaks from the lines the game holds), and follows
// the player's sound and music switches. Without an open mixer it does
// nothing.
#pragma once
#include "Engine/Audio/Audio.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"
#include "Game/Audio/GameCues.h"
#include "Game/GameController.h"

#include <array>

namespace Vexa {

class SoundController final : public Engine::ComponentOf<SoundController, _BaseController>,
                              public IController,
                              public IEventListener,
                              public IEventAwake,
                              public IEventUpdate {
public:
  // A rope this much longer than its rest length carries the object: it creaks.
  static constexpr float kCreakStretch = 1.02f;

  void LocateController() override;
  bool IsActive() override { return gameObject().activeSelf(); }
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourAwake() override;
  void BehaviourUpdate(float deltaTime) override;

  void Play(Cue cue, float volume = 1.0f);
  // The mixer's sound of a cue (a stretch step's for Stretch); kNoSound when
  // the mixer is closed.
  Engine::SoundId SoundOf(Cue cue, int stretchStep = 0) const;
  // Applies the player's sound and music switches to the mixer.
  void ApplySwitches();

private:
  void Stretch(const Vexa::GameController& game);
  void Creaks(const Vexa::GameController& game);

  std::array<Engine::SoundId, kCueCount> m_Sounds{};
  std::array<Engine::SoundId, kStretchSteps> m_StretchSounds{};
  int m_StretchStep = -1;
  std::array<bool, Vexa::GameController::kMaxLines> m_Loaded{};
  bool m_Released = false; // the object was let go in this level
  bool m_FloorHeard = false;
};

} // namespace Vexa
