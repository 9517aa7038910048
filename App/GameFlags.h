// The game's own flags: --headless, --autoplay solve|empty|offside|posts,
// --levels A-B, --json, --jobs N, --frames N (an upper bound on the frames run),
// --accept-consent (press the consent panel's accept button), --watch (hot
// reload of the configuration files), and for the
// window --size WxH, --fixed-delta S, --screenshot PATH, --bench-frames N;
// --record FILE and --replay FILE for the scene and autoplay runs; --scene
// game|test picks the scene of a scene run (the game, or the framework's test
// scene); --help (or -h) lists them all.
#pragma once
#include "Game/Autoplay/AutoplayDriver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

enum class SceneKind { Game, Test };

struct GameFlags {
  static constexpr std::int64_t kDefaultSeed = 20240607;
  static constexpr std::int64_t kDefaultFrames = 600;          // the scene alone
  static constexpr std::int64_t kDefaultAutoplayFrames = 2000000; // about 9 hours of game time

  bool help = false; // --help or -h: print Help and exit 0
  bool headless = false;
  std::optional<Vexa::AutoplayMode> autoplay;
  int firstLevel = 0;
  int lastLevel = 44;
  bool json = false;
  int jobs = 0; // worker processes of the autoplay; 0: one per core this process may use
  int aimErrorCm = 5; // the solver's aim error
  bool aimGiven = false;
  bool margins = false;
  bool acceptConsent = false;
  bool watch = false; // --watch: hot reload of the configuration files (Game/Scene/HotReload.h)
  std::int64_t frames = kDefaultFrames;
  bool framesGiven = false;
  int width = 540;
  int height = 960;
  double fixedDelta = 0.0;  // 0: the real clock (window) or 1/60 s (headless)
  std::string screenshot;
  int benchFrames = 0;
  std::string record;
  std::string replay;
  SceneKind scene = SceneKind::Game;

  // Throws Engine::StartupError naming the bad flag.
  static GameFlags Parse(const std::vector<std::string>& args);
  // One line per flag, the shared start-up flags included.
  static const std::string Help;
};

} // namespace App
