// The autoplay player: it plays levels through the same input path a person
// uses (scripted presses and drags at screen points, presses on the Drop and
// Next buttons) and records each level's verdict. In solve mode it tries the
// planner's layouts with 1, 2, ... up to the level's line budget, a fixed
// number per count, and stops at the first layout that wins under every aim
// error: the whole layout moved by the error in eight directions (across and
// along every line) and not at all, each with Drop pressed on three different
// frames of the physics step; a loss is retried with the Next button (RETRY).
// Measuring margins, it then widens the error in steps until the layout
// loses, for every layout of that line count, and keeps the widest. The
// fixed modes plant one layout at the same floor points on every level. After
// a won level it presses Next; when the next level to play is not the one the
// game moved on to, or after a level's last lost attempt, it sets the level
// and raises "GamePlay.RESTART", as the cheat panel's "Set Level" does.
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

enum class AutoplayMode { Solve, Empty, Offside, Posts, FixedHash, FixedParallel, FixedCross };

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
  float margin = 0;    // the widest aim error (m) the deciding layout survived
  std::string reason;  // why a lost level was lost
};

struct AutoplayOptions {
  AutoplayMode mode = AutoplayMode::Solve;
  int firstLevel = 0;
  int lastLevel = 44;
  int attemptsPerCount = LinePlanner::kVariants; // 1..kVariants
  int maxLines = 5; // besides each level's own budget
  // Solve mode: the aim error every layout must survive (m); 0 plays each
  // layout once, as planned.
  float aimError = 0.05f;
  // Solve mode: widen the error by aimError steps, up to maxAimError, to
  // find the deciding line count's widest margin.
  bool measureMargin = false;
  float maxAimError = 0.4f;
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

  // The aim errors of one sweep: the shift of the layout (unit, times the
  // error) and the frames waited before Drop.
  struct AimCase {
    float dx, dz;
    int dropDelay;
  };
  static constexpr int kAimCases = 27;
  static AimCase AimCaseAt(int index);

  void BeginAttempt(GameController& game);
  // The attempt won: the next aim case, the next error width, the next
  // layout to measure, or the level's end; false when the level is over.
  bool NextAfterWin();
  // The next variant of the same line count, measured from the first width.
  bool NextVariant();
  void KeepMargin(float margin);
  // Plays the level again after a won or a lost attempt.
  void Retry(GameController& game, bool won);
  void QueueLayout(const Layout& layout);
  void QueueTap(Engine::Vec2 screen);
  void OnVerdict(GameController& game, bool won);
  // `lastWon`: the last attempt won, so the game has moved on.
  void FinishLevel(GameController& game, LevelResult result, bool lastWon);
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
  int m_budget = 5;      // the level's line budget
  int m_aimIndex = 0;    // the case of the sweep being played
  float m_aimError = 0;  // the error of the sweep
  float m_bestMargin = -1;
  LayoutChoice m_bestChoice;
  int m_lines = 0;
  double m_dropTime = -1;
  int m_framesWaited = 0;
  std::vector<LevelResult> m_results;
};

} // namespace Vexa
