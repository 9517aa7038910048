// CustomFixedUpdate's checks and its step loop.
#include "Helpers/CustomFixedUpdate.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Text/NumberText.h"
#include "Engine/Time/RealtimeClock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Vexa {
namespace {
// The lower bound for every stored step, which keeps the step loop from running with a step of
// zero.
constexpr float kSmallestStep = 0.000001f;

// Rejects an empty callback during construction, before the first Update could try to call it.
CustomFixedUpdate::Callback Checked(CustomFixedUpdate::Callback callback) {
  if (!callback) throw std::invalid_argument("CustomFixedUpdate needs a valid callback");
  return callback;
}
} // namespace

CustomFixedUpdate::CustomFixedUpdate(float aTimeStep, Callback aCallback, float aMaxAllowedTimestep)
    : m_Callback(Checked(std::move(aCallback))), m_MaxAllowedTimeStep(aMaxAllowedTimestep) {
  m_FixedTimeStep = std::max(CheckedStep(aTimeStep), kSmallestStep);
}

CustomFixedUpdate::CustomFixedUpdate(float aTimeStep, Callback aCallback)
    : CustomFixedUpdate(aTimeStep, std::move(aCallback), 0.0f) {}

CustomFixedUpdate::CustomFixedUpdate(Callback aCallback)
    : CustomFixedUpdate(0.01f, std::move(aCallback), 0.0f) {}

// A rate of 0 gives an infinite step and a negative rate a negative one, so CheckedStep refuses
// both.
CustomFixedUpdate::CustomFixedUpdate(Callback aCallback, float aFPS, float aMaxAllowedTimestep)
    : CustomFixedUpdate(1.0f / aFPS, std::move(aCallback), aMaxAllowedTimestep) {}

CustomFixedUpdate::CustomFixedUpdate(Callback aCallback, float aFPS)
    : CustomFixedUpdate(1.0f / aFPS, std::move(aCallback), 0.0f) {}

float CustomFixedUpdate::CheckedStep(float step) {
  if (step <= 0.0f) throw std::invalid_argument("TimeStep needs to be greater than 0");
  if (!std::isfinite(step)) throw std::invalid_argument("TimeStep needs to be a finite number");
  return step;
}

// More lenient than the constructors: zero and negative values are raised to the smallest step
// instead of being refused.
void CustomFixedUpdate::SetDeltaTime(float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("TimeStep needs to be a finite number");
  m_FixedTimeStep = std::max(value, kSmallestStep);
}

void CustomFixedUpdate::SetUpdateRate(float value) {
  m_FixedTimeStep = std::max(CheckedStep(1.0f / value), kSmallestStep);
}

// A step runs whenever the timer is below zero, even for part of a step. With a step of 0.25 and a
// frame of 0.625, the timer goes -0.625, -0.375, -0.125, 0.125: three calls, and the 0.125 left
// over counts towards the next frame.
void CustomFixedUpdate::Update(float aDeltaTime) {
  // One NaN or infinity would stay in the timer for good, so such a frame counts as no time.
  m_Timer -= std::isfinite(aDeltaTime) ? aDeltaTime : 0.0f;
  if (m_MaxAllowedTimeStep > 0.0f) {
    const double deadline = Engine::RealtimeClock::Now() + m_MaxAllowedTimeStep;
    while (m_Timer < 0.0f) {
      // The clock is read between steps only, so one slow callback can overrun the budget.
      // Returning here leaves the timer negative, which is how the remaining steps stay owed.
      if (Engine::RealtimeClock::Now() >= deadline) return;
      RunOwedStep();
    }
    return;
  }
  while (m_Timer < 0.0f) RunOwedStep();
}

// A step too small to move a timer that far below zero (below half the
// float's spacing there) would leave steps owed for ever: the rest of the
// debt is dropped with a warning.
void CustomFixedUpdate::RunOwedStep() {
  // The callback runs before the step is counted: if it throws, the step is still owed, and if it
  // changes the step size, the new size is what gets counted.
  m_Callback(m_FixedTimeStep);
  const float before = m_Timer;
  m_Timer += m_FixedTimeStep;
  if (m_Timer == before && m_Timer < 0.0f) {
    Engine::Log::Warning("CustomFixedUpdate: " + Engine::NumberText::FormatFloat(-before) +
                         " s of steps owed cannot be counted in steps of " +
                         Engine::NumberText::FormatFloat(m_FixedTimeStep) + " s; the rest is dropped");
    m_Timer = 0.0f;
  }
}

void CustomFixedUpdate::Update() { Update(Engine::Time::deltaTime()); }

} // namespace Vexa
