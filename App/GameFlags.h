// The game's own flags: --headless, --autoplay solve|empty|offside,
// --levels A-B, --json, --frames N (an upper bound on the frames run) and
// --accept-consent (press the consent panel's accept button).
#pragma once
#include "Game/Autoplay/AutoplayDriver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct GameFlags {
  static constexpr std::int64_t kDefaultSeed = 20240607;
  static constexpr std::int64_t kDefaultFrames = 600;          // the scene alone
  static constexpr std::int64_t kDefaultAutoplayFrames = 2000000; // about 9 hours of game time

  bool headless = false;
  std::optional<Vexa::AutoplayMode> autoplay;
  int firstLevel = 0;
  int lastLevel = 44;
  bool json = false;
  bool acceptConsent = false;
  std::int64_t frames = kDefaultFrames;

  // Throws Engine::StartupError naming the bad flag.
  static GameFlags Parse(const std::vector<std::string>& args);
};

} // namespace App
