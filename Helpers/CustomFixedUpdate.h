// A fixed-step ticker driven by a variable frame time: each Update adds the
// frame's time to what is owed and calls the callback once per whole step.
// With a real-time budget, an Update stops calling once that much real time
// (the live clock, Engine::RealtimeClock) has passed since it began; the
// steps it cut off stay owed and run on later calls.
#pragma once
#include <functional>

namespace Vexa {

class CustomFixedUpdate {
public:
  using Callback = std::function<void(float)>;

  // Throws std::invalid_argument "CustomFixedUpdate needs a valid callback"
  // for an empty callback, "TimeStep needs to be greater than 0" for a step
  // at or below 0 and "TimeStep needs to be a finite number" for one that is
  // not finite. A budget at or below 0 means no limit.
  CustomFixedUpdate(float aTimeStep, Callback aCallback, float aMaxAllowedTimestep);
  CustomFixedUpdate(float aTimeStep, Callback aCallback);
  // A step of 0.01 s.
  explicit CustomFixedUpdate(Callback aCallback);
  // A step of 1 / aFPS.
  CustomFixedUpdate(Callback aCallback, float aFPS, float aMaxAllowedTimestep);
  CustomFixedUpdate(Callback aCallback, float aFPS);

  float deltaTime() const { return m_FixedTimeStep; }
  // Stores max(value, 0.000001); throws std::invalid_argument for a value
  // that is not finite.
  void SetDeltaTime(float value);
  float updateRate() const { return 1.0f / m_FixedTimeStep; }
  // The step becomes 1 / value, checked as the constructor checks it.
  void SetUpdateRate(float value);
  float MaxAllowedTimeStep() const { return m_MaxAllowedTimeStep; }
  void SetMaxAllowedTimeStep(float value) { m_MaxAllowedTimeStep = value; }

  // Advances by `aDeltaTime` seconds (a value that is not finite counts as 0).
  void Update(float aDeltaTime);
  // Advances by the engine's frame time.
  void Update();

private:
  // Runs one owed step and counts it off the timer.
  void RunOwedStep();
  static float CheckedStep(float step);

  float m_FixedTimeStep;
  float m_Timer = 0.0f; // negative while steps are owed
  Callback m_Callback;
  float m_MaxAllowedTimeStep = 0.0f;
};

} // namespace Vexa
