// Frame time as game code reads it. The player loop owns the values; a
// simulated clock (tests, headless) or the real clock (window) feeds it.
#pragma once
#include <cstdint>

namespace Engine {

class Time {
public:
  // Scaled frame delta (inside a fixed step: the fixed step).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Largest scaled frame delta and largest span of fixed steps per frame.
  static float maximumDeltaTime();
  static float time();
  static double timeAsDouble();
  // Game time at which the latest fixed step began (time minus the part of
  // a step not simulated yet).
  static float fixedTime();
  static double fixedTimeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static std::int64_t frameCount();
  static bool inFixedTimeStep();

  // Written by the player loop only.
  struct State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.1f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float timeScale = 1.0f;
    int targetFrameRate = -1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  static State& Mutable();
  static void Reset();
};

} // namespace Engine
