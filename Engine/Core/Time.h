// Frame time as game code reads it. The player loop owns the values; a
// simulated clock (tests, headless) or the real clock (window) feeds it.
#pragma once
#include <cstdint>

namespace Engine {

// Frame time as game code reads it, all static. Every value is in seconds
// unless said otherwise, and reads the same for the whole frame (main
// thread). "Game time" is scaled by timeScale and clamped per frame;
// "unscaled" and "real" time are not. The float forms lose precision after
// hours; the AsDouble forms do not.
class Time {
public:
  // Scaled frame delta (inside a fixed step: the fixed step).
  static float deltaTime();
  // The frame's delta before scaling and clamping (0 before the first frame).
  static float unscaledDeltaTime();
  // The fixed step's length (0.02 s, 50 steps a second, unless changed).
  static float fixedDeltaTime();
  // Sets the fixed step for the fixed steps that follow. Not a positive, finite
  // number: one warning line and the step is kept.
  static void SetFixedDeltaTime(float seconds);
  // Largest scaled frame delta and largest span of fixed steps per frame.
  static float maximumDeltaTime();
  // Game time since the run started.
  static float time();
  // time() at full precision.
  static double timeAsDouble();
  // Game time at which the latest fixed step began (time minus the part of
  // a step not simulated yet).
  static float fixedTime();
  // fixedTime() at full precision.
  static double fixedTimeAsDouble();
  // The sum of the frames' unscaled deltas since the run started.
  static float unscaledTime();
  // Real time since the run started: the simulated clock headless (the sum
  // of unscaled deltas), the wall clock in a window.
  static float realtimeSinceStartup();
  // realtimeSinceStartup() at full precision.
  static double realtimeSinceStartupAsDouble();
  // The factor game time runs at (1 normal, 0 stands still, 2 twice as fast).
  static float timeScale();
  // Sets the factor from the next frame on; a negative scale is 0, and NaN
  // is refused with one warning line (the scale is kept).
  static void SetTimeScale(float scale);
  // Frames a second a window paces itself to; -1 (the default) leaves the
  // pace to vsync (60 a second without it). Headless runs ignore it.
  static int targetFrameRate();
  // Sets the pace; any value of 0 or less means the default pace.
  static void SetTargetFrameRate(int fps);
  // Frames stepped since the run started (1 during the first frame).
  static std::int64_t frameCount();
  // True during the fixed steps (FixedUpdate, physics, fixed-step routines).
  static bool inFixedTimeStep();

  // Written by the player loop only.
  struct State {
    float deltaTime = 0.0f;          // the frame's game-time delta
    float unscaledDeltaTime = 0.0f;  // the frame's real delta
    float fixedDeltaTime = 0.02f;    // the fixed step
    float maximumDeltaTime = 0.1f;   // the clamp of deltaTime
    double time = 0.0;               // game time
    double fixedTime = 0.0;          // start of the latest fixed step, game time
    double unscaledTime = 0.0;       // sum of unscaled deltas
    double realtime = 0.0;           // real time since start
    float timeScale = 1.0f;          // game time's factor
    int targetFrameRate = -1;        // frames a second, -1: the default pace
    std::int64_t frameCount = 0;     // frames stepped
    bool inFixedStep = false;        // inside the fixed steps
  };
  // The values for the player loop to write; game code uses the setters.
  static State& Mutable();
  // Back to the start of a run (the Runner does this when it is made).
  static void Reset();
};

} // namespace Engine
