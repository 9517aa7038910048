// The game's sounds: each cue, the file it plays (in assets/sounds/, made by
// scripts/make-sounds.py) and the game event that plays it.
#pragma once
#include <array>
#include <cstddef>

namespace Vexa {

enum class Cue : int {
  Plant,    // GamePlay.LINE_PLANTED: a press on the floor planted a line
  Stretch,  // the line being dragged grew or shrank by a step (a pitch per step)
  Rise,     // GamePlay.LINES_RISE: Drop was pressed and the lines lift
  Drop,     // GamePlay.OBJECT_RELEASED: the object is let go
  Creak,    // a rope under the object stretched past its rest length while the floor is watched
  Floor,    // GamePlay.COLLISION: something touched the floor after Drop
  Tick,     // GamePlay.COUNTDOWN_TICK: the countdown showed a new second
  Win,      // GamePlay.LEVEL_WON
  Loss,     // GamePlay.LEVEL_LOST
  Confetti, // GamePlay.CONFETTI_BURST: one burst of the win's confetti
  Claim,    // GamePlay.REWARD_CLAIMED: a mission's gold was paid
};
inline constexpr std::size_t kCueCount = 11;

// The stretch cue has one file per step of rope length, rising in pitch.
inline constexpr int kStretchSteps = 8;
inline constexpr float kStretchStepMetres = 0.75f;

// Files of the cues, in Cue order ("stretch" is the first of stretch0..7).
inline constexpr std::array<const char*, kCueCount> kCueFiles = {
    "plant", "stretch0", "rise", "drop", "creak", "floor", "tick", "win", "loss", "confetti", "claim"};

// The soft loop played under the game.
inline constexpr const char* kMusicFile = "music";

} // namespace Vexa
