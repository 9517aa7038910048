// The autoplay's level loop: plan, queue the input, read the verdict, move on.
#include "Game/Autoplay/AutoplayDriver.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Game/GameController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Vexa {

namespace {
// Runs a state machine, one pass per frame, that queues planned layouts as scripted input and
// reads the game's state to learn how each attempt ended. WaitLevel sets up a level's search,
// BeginAttempt queues the drags and the Drop tap, and the next two phases wait for the drop and
// the verdict. OnVerdict then either advances the search and replays the level through Retry, or
// stores the result in FinishLevel and goes back to WaitLevel. The search lives in the layout
// choice, aim case and error width; BeginAttempt reads them, so they must be advanced before the
// next attempt starts.
constexpr int kDragFrames = 8;

Engine::Vec2 ScreenCentre(const Engine::Ref<Engine::Button>& button) {
  if (!button) return {};
  auto* rect = button->gameObject().GetComponent<Engine::RectTransform>();
  if (!rect) return {};
  const Engine::Rect r = rect->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

Engine::Vec2 ToScreen(Engine::Vec3 world) {
  GamePlayGroup* gamePlay = _BaseController::GamePlay();
  Engine::Camera* camera = gamePlay ? gamePlay->mainCamera.Get() : nullptr;
  if (!camera) return {};
  const Engine::Vec3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// The unit primitive's bounds in its own frame.
Engine::Vec3 HalfExtent(Engine::PrimitiveType mesh) {
  switch (mesh) {
  case Engine::PrimitiveType::Capsule:
  // Two units tall and one across, while a plane is ten by ten and flat. Other meshes count as a
  // unit cube, which also encloses a unit sphere.
  case Engine::PrimitiveType::Cylinder: return {0.5f, 1.0f, 0.5f};
  case Engine::PrimitiveType::Plane: return {5.0f, 0.0f, 5.0f};
  default: return {0.5f, 0.5f, 0.5f};
  }
}
} // namespace

AutoplayDriver::AutoplayDriver(AutoplayOptions options, std::shared_ptr<Engine::ScriptedInputSource> input)
    : m_options(std::move(options)), m_input(std::move(input)) {
  // The lower limit of 1 keeps at least one layout to try; the upper one stops the search at the
  // variants the planner has.
  m_options.attemptsPerCount = std::clamp(m_options.attemptsPerCount, 1, LinePlanner::kVariants);
  m_options.maxLines = std::clamp(m_options.maxLines, 1, GameController::kMaxLines);
}

// Copies the set-up only: phase, level and results start from their defaults, while the input
// source is shared with the original.
AutoplayDriver::AutoplayDriver(const AutoplayDriver& other)
    : ComponentOf(other), onLevel(other.onLevel), m_options(other.m_options), m_input(other.m_input) {}

void AutoplayDriver::Start() {
  // One below the first level, because NextLevel answers m_level + 1. A first level above the last
  // one ends the run at once.
  m_level = m_options.firstLevel - 1;
  const auto first = NextLevel();
  m_phase = first ? Phase::WaitLevel : Phase::Done;
  if (first) m_level = *first;
}

std::optional<int> AutoplayDriver::NextLevel() {
  if (m_options.nextLevel) return m_options.nextLevel();
  if (m_level >= m_options.lastLevel) return std::nullopt;
  return m_level + 1;
}

void AutoplayDriver::Update() {
  GameController* game = Controllers::Get<GameController>();
  if (!game || !m_input || m_phase == Phase::Done) return;
  const bool idle = m_input->Finished();
  switch (m_phase) {
  case Phase::WaitLevel:
    if (!idle || game->GameState != GameState::Playing) return;
    // The phase stays WaitLevel after the restart, so later frames pass the same checks again
    // until the game is playing the wanted level.
    if (_BaseController::PlayerData()->level != m_level) {
      _BaseController::PlayerData()->level = m_level;
      EventController::RaiseEvent(EventList::GamePlay::RESTART);
      return;
    }
    if (!OnStepBoundary()) return;
    m_attempts = 0;
    m_budget = std::min(m_options.maxLines, game->m_LineBudget);
    // A replayed level starts on its given layout, and NextChoice and NextVariant refuse to leave
    // it.
    if (auto it = m_options.replay.find(m_level); it != m_options.replay.end()) m_choice = it->second;
    else m_choice = {};
    m_aimIndex = 0;
    m_aimError = m_options.aimError;
    // -1 means no layout has survived a sweep yet; OnVerdict tests for a value of 0 or more.
    m_bestMargin = -1;
    m_bestChoice = m_choice;
    BeginAttempt(*game);
    break;
  case Phase::Playing:
    if (game->GameState == GameState::Prepare) {
      m_dropTime = Engine::Time::timeAsDouble();
      m_phase = Phase::WaitVerdict;
    }
    break;
  case Phase::WaitVerdict:
    // An active m_NextObj at GameOver counts as a win; a missing one counts as a loss.
    if (game->GameState == GameState::GameOver) OnVerdict(*game, game->m_NextObj && game->m_NextObj->activeSelf());
    break;
  case Phase::WaitNext:
    if (idle && game->GameState == GameState::Playing && OnStepBoundary()) BeginAttempt(*game);
    break;
  case Phase::Done: break;
  }
}

AutoplayDriver::AimCase AutoplayDriver::AimCaseAt(int index) {
  // The eight shifts first (they fail soonest), the centred layout last; each
  // with Drop pressed 0, 2 and 4 frames after a physics step.
  constexpr float d = 0.70710678f;
  constexpr std::array<std::array<float, 2>, 9> shifts{
      {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {d, d}, {-d, -d}, {d, -d}, {-d, d}, {0, 0}}};
  // Three indices in a row share a shift. Index 14 gives shift 4, the (d, d) diagonal, with a
  // delay of 4 frames; index 26 is the centred layout with the same delay.
  const auto& shift = shifts[static_cast<std::size_t>(index / 3 % 9)];
  return {shift[0], shift[1], 2 * (index % 3)};
}

void AutoplayDriver::BeginAttempt(GameController& game) {
  ++m_attempts;
  m_dropTime = -1;
  Layout layout;
  int dropDelay = 0;
  switch (m_options.mode) {
  case AutoplayMode::Offside: layout = LinePlanner::Offside(); break;
  case AutoplayMode::Posts: layout = LinePlanner::Posts(MeasureFootprint(game)); break;
  case AutoplayMode::Solve: {
    Footprint f = MeasureFootprint(game);
    if (m_options.aimError > 0) {
      const AimCase aim = AimCaseAt(m_aimIndex);
      // Moving the footprint before planning moves the whole layout with it, and the planner still
      // applies its floor limits and obstacles to the moved lines. A diagonal case at 0.05 m
      // shifts each axis by about 0.035 m.
      f.centerX += aim.dx * m_aimError;
      f.centerZ += aim.dz * m_aimError;
      dropDelay = aim.dropDelay;
    }
    layout = LinePlanner::Plan(f, m_choice.lines, m_choice.variant, game.m_Obstacles);
    break;
  }
  case AutoplayMode::FixedHash:
  case AutoplayMode::FixedParallel:
  case AutoplayMode::FixedCross:
    layout = LinePlanner::Fixed(m_options.mode == AutoplayMode::FixedHash       ? FixedLayout::Hash
                                : m_options.mode == AutoplayMode::FixedParallel ? FixedLayout::Parallel
                                                                                : FixedLayout::Cross);
    // The fixed modes use the aim index only for timing: 0, 1 and 2 wait 0, 2 and 4 frames.
    dropDelay = 2 * m_aimIndex;
    break;
  case AutoplayMode::Empty: break;
  }
  // Caps the reported count only; QueueLayout still drags every line of the layout.
  m_lines = std::min(static_cast<int>(layout.size()), game.m_LineBudget);
  QueueLayout(layout);
  if (dropDelay > 0) m_input->Hold(dropDelay);
  QueueTap(ScreenCentre(game.m_ButtonDrop));
  m_phase = Phase::Playing;
}

void AutoplayDriver::QueueLayout(const Layout& layout) {
  for (const PlannedLine& line : layout) {
    const Engine::Vec2 a = ToScreen(line.from), b = ToScreen(line.to);
    m_input->Press(a);
    // k starts at 1 because the press already sits on the start point; the eighth move has t = 1
    // and lands exactly on the end before the release.
    for (int k = 1; k <= kDragFrames; ++k) {
      const float t = static_cast<float>(k) / kDragFrames;
      m_input->MoveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    m_input->Hold(3).Release().Hold(1);
  }
}

void AutoplayDriver::QueueTap(Engine::Vec2 screen) { m_input->Press(screen).Release().Hold(1); }

bool AutoplayDriver::OnStepBoundary() {
  // Frames of 1/60 s meet steps of 1/50 s every sixth frame; the phase drifts
  // by far less than a tenth of a frame over hours of game time. A frame rate
  // that never meets the steps starts after a second of waiting.
  const double phase = Engine::Time::timeAsDouble() - Engine::Time::fixedTimeAsDouble();
  // At 60 frames a second the limit is about 1.7 ms, and frames that miss a step lie 3.3 ms or
  // more past it. Misses are counted only while the first test fails, and the count is cleared for
  // the next wait.
  if (phase < 0.1 * Engine::Time::unscaledDeltaTime() || ++m_framesWaited >= 60) {
    m_framesWaited = 0;
    return true;
  }
  return false;
}

// Goes through the variants of one line count before adding a line: with 3 attempts per count, one
// line with variant 2 is followed by two lines with variant 0. Modes other than Solve get false,
// so they have no further layout.
bool AutoplayDriver::NextChoice() {
  if (m_options.mode != AutoplayMode::Solve || m_options.replay.count(m_level)) return false;
  m_aimIndex = 0;
  m_aimError = m_options.aimError;
  if (++m_choice.variant >= m_options.attemptsPerCount) {
    m_choice.variant = 0;
    if (++m_choice.lines > m_budget) return false;
  }
  return true;
}

// Never adds a line, unlike NextChoice: once a line count has survived a sweep, only layouts of
// that count compete for the widest margin.
bool AutoplayDriver::NextVariant() {
  if (m_options.replay.count(m_level) || m_choice.variant + 1 >= m_options.attemptsPerCount) return false;
  ++m_choice.variant;
  m_aimIndex = 0;
  m_aimError = m_options.aimError;
  return true;
}

void AutoplayDriver::KeepMargin(float margin) {
  // The small tolerance makes a tie keep the earlier variant, even when float sums differ
  // slightly.
  if (margin > m_bestMargin + 1e-4f) {
    m_bestMargin = margin;
    m_bestChoice = m_choice;
  }
}

bool AutoplayDriver::NextAfterWin() {
  if (++m_aimIndex < kAimCases) return true;
  if (!m_options.measureMargin) {
    KeepMargin(m_aimError);
    return false;
  }
  // With steps of 0.05 and a maximum of 0.4, the sweeps run at 0.05, 0.10 and on to 0.40. The
  // tolerance keeps rounding in the repeated sums from dropping the last width.
  if (m_aimError + m_options.aimError <= m_options.maxAimError + 1e-4f) {
    m_aimError += m_options.aimError;
    m_aimIndex = 0;
    return true;
  }
  KeepMargin(m_aimError);
  return NextVariant();
}

void AutoplayDriver::Retry(GameController& game, bool won) {
  if (won) {
    // The game moved on: back to the same level, as the cheat panel does.
    _BaseController::PlayerData()->level = m_level;
    EventController::RaiseEvent(EventList::GamePlay::RESTART);
  } else {
    QueueTap(ScreenCentre(game.m_ButtonNext)); // RETRY: the same level again
  }
  // WaitNext skips the set-up done in WaitLevel, so the attempt count and the search survive the
  // replay.
  m_phase = Phase::WaitNext;
}

void AutoplayDriver::OnVerdict(GameController& game, bool won) {
  LevelResult result;
  result.level = m_level;
  result.won = won;
  result.lines = m_lines;
  result.timeS = m_dropTime >= 0 ? Engine::Time::timeAsDouble() - m_dropTime : 0;
  result.attempts = m_attempts;
  // Copied before the branches below, since NextChoice and NextVariant overwrite m_choice.
  result.choice = m_choice;
  const bool fixed = m_options.mode == AutoplayMode::FixedHash || m_options.mode == AutoplayMode::FixedParallel ||
                     m_options.mode == AutoplayMode::FixedCross;
  const bool aimed = m_options.mode == AutoplayMode::Solve && m_options.aimError > 0;
  if (won && aimed) {
    if (NextAfterWin()) return Retry(game, true);
  } else if (!won && aimed && (m_bestMargin >= 0 || m_aimError > m_options.aimError)) {
    // Measuring: this layout's margin is the last width it survived whole.
    if (m_aimError > m_options.aimError) KeepMargin(m_aimError - m_options.aimError);
    // A loss at 0.15 with steps of 0.05 has just kept 0.10, while a loss at the first width keeps
    // nothing. With no variant left, the best margin so far decides the level below.
    if (NextVariant()) return Retry(game, false);
  } else if (!won) {
    // A fixed layout loses the level only after all three Drop delays have failed; any win ends it
    // at once.
    if (fixed ? ++m_aimIndex < 3 : NextChoice()) return Retry(game, false);
  }
  // One layout that survived a whole sweep wins the level, even if the last attempt, with another
  // variant or a wider error, was lost.
  if (aimed && m_bestMargin >= 0) {
    result.won = true;
    result.choice = m_bestChoice;
    result.lines = m_bestChoice.lines;
    result.margin = m_bestMargin;
  }
  if (!result.won) {
    char reason[64];
    std::snprintf(reason, sizeof reason, "floor contact at %.2f s", result.timeS);
    result.reason = reason;
  }
  // Passes the last attempt's outcome, not result.won, because what to press next depends on the
  // screen the game shows now.
  FinishLevel(game, std::move(result), won);
}

void AutoplayDriver::FinishLevel(GameController& game, LevelResult result, bool lastWon) {
  m_results.push_back(result);
  if (onLevel) onLevel(m_results.back());
  const auto next = NextLevel();
  if (!next) {
    m_phase = Phase::Done;
    return;
  }
  m_level = *next;
  if (lastWon) {
    QueueTap(ScreenCentre(game.m_ButtonNext));
  } else {
    // After a loss the game is still on the old level, so the new one is set directly instead of
    // through the Next button.
    _BaseController::PlayerData()->level = m_level;
    EventController::RaiseEvent(EventList::GamePlay::RESTART);
  }
  m_phase = Phase::WaitLevel;
}

Footprint AutoplayDriver::MeasureFootprint(GameController& game) const {
  Footprint f;
  Engine::Rigidbody* body = game.m_ObjectDrop.Get();
  if (!body) return f;
  // The bounds start inside out, so the first corner replaces all four. With no renderers lo stays
  // above hi, and the default footprint is returned.
  float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  float hi[2] = {-lo[0], -lo[1]};
  for (Engine::MeshRenderer* r : body->gameObject().GetComponentsInChildren<Engine::MeshRenderer>()) {
    const Engine::Vec3 h = HalfExtent(r->mesh());
    for (int corner = 0; corner < 8; ++corner) {
      // Each bit of the corner number picks one sign: corner 5 is +x, -y, +z. All eight are needed
      // because a tilted part can reach furthest out with a top or a bottom corner.
      const Engine::Vec3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
      const Engine::Vec3 p = r->transform().TransformPoint(local);
      lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
      lo[1] = std::min(lo[1], p.z), hi[1] = std::max(hi[1], p.z);
    }
  }
  if (lo[0] > hi[0]) return f;
  f.centerX = (lo[0] + hi[0]) / 2;
  f.centerZ = (lo[1] + hi[1]) / 2;
  f.halfX = (hi[0] - lo[0]) / 2;
  f.halfZ = (hi[1] - lo[1]) / 2;
  return f;
}

} // namespace Vexa
