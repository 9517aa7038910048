// The autoplay player: it plays levels through the same input path a person
// uses (scripted presses and drags at screen points, presses on the Drop and
// Next buttons) and records each level's verdict. In solve mode it tries the
// planner's layouts with 1, 2, ... 5 lines, a fixed number per count, and
// stops at the first win; a loss is retried with the Next button. After a won
// level it presses Next; when the next level to play is not the one the game
// moved on to, or after a level's last lost attempt, it sets the level and
// raises "GamePlay.RESTART", as the cheat panel's "Set Level" does.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Game/Autoplay/LinePlanner.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa {

class GameController;

enum class AutoplayMode { Solve, Empty, Offside, Posts };

// A layout the solver can name: `lines` lines of planner variant `variant`.
struct LayoutChoice {
  int lines = 1;
  int variant = 0;
};

struct LevelResult {
  int level = 0;
  bool won = false;
  int lines = 0;       // lines of the deciding attempt
  double timeS = 0;    // game seconds from the Drop press to the verdict
  int attempts = 0;
  LayoutChoice choice; // the deciding layout (solve mode)
  std::string reason;  // why a lost level was lost
};

struct AutoplayOptions {
  AutoplayMode mode = AutoplayMode::Solve;
  int firstLevel = 0;
  int lastLevel = 44;
  int attemptsPerCount = LinePlanner::kVariants; // 1..kVariants
  int maxLines = 5;
  // Levels to play with exactly this layout instead of searching.
  std::map<int, LayoutChoice> replay;
  // Where the levels come from: each call names the next one to play, none
  // ends the run. Unset: firstLevel to lastLevel in order.
  std::function<std::optional<int>()> nextLevel;
};

class AutoplayDriver final : public Engine::ComponentOf<AutoplayDriver> {
public:
  AutoplayDriver() = default;
  AutoplayDriver(AutoplayOptions options, std::shared_ptr<Engine::ScriptedInputSource> input);
  AutoplayDriver(const AutoplayDriver& other);

  // Called with each level's verdict as soon as it is known.
  std::function<void(const LevelResult&)> onLevel;

  bool Finished() const { return m_phase == Phase::Done; }
  const std::vector<LevelResult>& Results() const { return m_results; }

  void Start() override;
  void Update() override;

private:
  enum class Phase { WaitLevel, Playing, WaitVerdict, WaitNext, Done };

  void BeginAttempt(GameController& game);
  void QueueLayout(const Layout& layout);
  void QueueTap(Engine::Vec2 screen);
  void OnVerdict(GameController& game, bool won);
  void FinishLevel(GameController& game, LevelResult result);
  // The next layout to try, or false when the level's search is over.
  bool NextChoice();
  std::optional<int> NextLevel();
  Footprint MeasureFootprint(GameController& game) const;
  // Attempts begin on a frame that ends right on a fixed step, so every
  // attempt sees the same pattern of frames and physics steps.
  bool OnStepBoundary();

  AutoplayOptions m_options;
  std::shared_ptr<Engine::ScriptedInputSource> m_input;
  Phase m_phase = Phase::WaitLevel;
  int m_level = 0;
  int m_attempts = 0;
  LayoutChoice m_choice;
  int m_lines = 0;
  double m_dropTime = -1;
  int m_framesWaited = 0;
  std::vector<LevelResult> m_results;
};

} // namespace Vexa
