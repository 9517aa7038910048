// Loading the cues, the music loop, the events that play them and the two
// sounds read off the lines each frame. Playing allocates nothing.
#include "Game/Audio/SoundController.h"

#include "Engine/Platform/AssetLocation.h"
#include "Framework/Controllers.h"
#include "Framework/EventList.h"
#include "Game/LineComponent.h"

#include <algorithm>
#include <string>

namespace Vexa {

namespace {
// Turns game events and the state of the ropes into mixer calls. Waking loads the sounds into
// arrays indexed by cue or stretch step, so playing one is a lookup. Events also move the flags
// that gate the floor and creak sounds: a rise clears them and a release arms the floor. The
// update compares the held line and the listed lines with what was last heard, and plays a sound
// only on a change.
std::string SoundPath(const char* name) { return Engine::FindAsset(std::string("sounds/") + name + ".wav"); }
} // namespace

void SoundController::LocateController() { Controllers::Add<SoundController>(this); }

void SoundController::BehaviourAwake() {
  // Filled before the mixer check, so with a closed mixer SoundOf still hands out kNoSound.
  m_Sounds.fill(Engine::kNoSound);
  m_StretchSounds.fill(Engine::kNoSound);
  if (!Engine::Audio::IsOpen()) return;
  for (std::size_t i = 0; i < kCueCount; ++i) m_Sounds[i] = Engine::Audio::Load(SoundPath(kCueFiles[i]));
  for (int step = 0; step < kStretchSteps; ++step)
    m_StretchSounds[static_cast<std::size_t>(step)] =
        Engine::Audio::Load(SoundPath(("stretch" + std::to_string(step)).c_str()));
  ApplySwitches();
  // A loop that is already playing is left alone, so waking again doesn't restart the music.
  if (!Engine::Audio::MusicPlaying()) Engine::Audio::PlayMusic(SoundPath(kMusicFile));
}

void SoundController::ApplySwitches() {
  const auto player = PlayerData();
  Engine::Audio::SetMuted(Engine::AudioGroup::Effects, !player->soundOn);
  Engine::Audio::SetMuted(Engine::AudioGroup::Music, !player->musicOn);
}

void SoundController::Play(Cue cue, float volume) {
  Engine::Audio::Play(m_Sounds[static_cast<std::size_t>(cue)], volume);
}

Engine::SoundId SoundController::SoundOf(Cue cue, int stretchStep) const {
  // The clamp brings any step into the array: -1 gives the first sound, and a step past the end
  // gives the last.
  if (cue == Cue::Stretch) return m_StretchSounds[static_cast<std::size_t>(std::clamp(stretchStep, 0, kStretchSteps - 1))];
  return m_Sounds[static_cast<std::size_t>(cue)];
}

void SoundController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
  using Events = EventList::GamePlay;
  if (gameEvent == Events::LINE_PLANTED) {
    Play(Cue::Plant);
  } else if (gameEvent == Events::LINES_RISE) {
    // The three resets go together: a flag left from the previous drop would silence the floor or
    // a creak in this one, or let the floor sound before the release.
    m_FloorHeard = false;
    m_Released = false;
    m_Loaded.fill(false);
    Play(Cue::Rise);
  } else if (gameEvent == Events::OBJECT_RELEASED) {
    m_Released = true;
    Play(Cue::Drop);
  } else if (gameEvent == Events::COLLISION) {
    // The floor is heard once per drop, the first time anything lands on it
    // after the object was let go.
    if (m_Released && !m_FloorHeard) {
      m_FloorHeard = true;
      Play(Cue::Floor);
    }
  } else if (gameEvent == Events::COUNTDOWN_TICK) {
    Play(Cue::Tick, 0.7f);
  } else if (gameEvent == Events::LEVEL_WON) {
    Play(Cue::Win);
  } else if (gameEvent == Events::LEVEL_LOST) {
    Play(Cue::Loss);
  } else if (gameEvent == Events::CONFETTI_BURST) {
    Play(Cue::Confetti, 0.6f);
  } else if (gameEvent == Events::REWARD_CLAIMED) {
    Play(Cue::Claim);
  }
}

void SoundController::BehaviourUpdate(float) {
  const auto player = PlayerData();
  // Muted is the opposite of a switch that is on, so equal values mean mixer and player disagree.
  // Comparing each frame picks up a switch changed anywhere without an event.
  if (Engine::Audio::Muted(Engine::AudioGroup::Effects) == player->soundOn ||
      Engine::Audio::Muted(Engine::AudioGroup::Music) == player->musicOn)
    ApplySwitches();
  const Vexa::GameController* game = Controllers::Get<Vexa::GameController>();
  if (!game) return;
  Stretch(*game);
  Creaks(*game);
}

void SoundController::Stretch(const Vexa::GameController& game) {
  const LineComponent* line = game.m_LineSelecting.Get();
  if (!line || !game.m_IsDragging || !line->m_Rope) {
    // -1 matches no real step, so the next drag sounds its first step even if the last one ended
    // on the same.
    m_StretchStep = -1;
    return;
  }
  const int step = std::clamp(static_cast<int>(line->m_Rope->RestLength() / kStretchStepMetres), 0, kStretchSteps - 1);
  if (step == m_StretchStep) return;
  m_StretchStep = step;
  Engine::Audio::Play(m_StretchSounds[static_cast<std::size_t>(step)], 0.5f);
}

void SoundController::Creaks(const Vexa::GameController& game) {
  if (game.GameState != GameState::Checking) return;
  // The second bound protects m_Loaded, whose size is fixed at kMaxLines whatever the list holds.
  for (std::size_t i = 0; i < game.m_ListLine.size() && i < m_Loaded.size(); ++i) {
    const LineComponent* line = game.m_ListLine[i].Get();
    const Engine::RopeComponent* rope = line ? line->m_Rope.Get() : nullptr;
    // Skipping a rest length of zero avoids a division by zero; the line's flag keeps its value.
    if (!rope || rope->RestLength() <= 0) continue;
    const float stretch = rope->CurrentLength() / rope->RestLength();
    const bool loaded = stretch > kCreakStretch;
    // A stretch of 1.05 plays at 0.5, 1.10 and above at full volume, and just over 1.02 is lifted
    // to 0.3. The stored flag means one creak per loading; a rope that slackens to the limit can
    // creak again.
    if (loaded && !m_Loaded[i]) Play(Cue::Creak, std::clamp((stretch - 1.0f) * 10.0f, 0.3f, 1.0f));
    m_Loaded[i] = loaded;
  }
}

} // namespace Vexa
