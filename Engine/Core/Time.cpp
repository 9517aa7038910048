// Storage of the frame time values.
#include "Engine/Core/Time.h"

#include "Engine/Core/Log.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Engine {
namespace {
// Holds the single set of frame time values that the Time getters read. The player loop writes it
// through Mutable, the setters change just the fixed step, time scale and frame rate, and Reset
// restores State's defaults. Times are stored as doubles and narrowed in the float getters.
Time::State g_state;

// "0.02" for 0.02f: the shortest form a reader recognises.
std::string Number(float value) {
  char text[32];
  // Six significant digits hide the float's rounding: 0.02f widens to about 0.01999999955 and
  // prints as 0.02.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}
} // namespace

Time::State& Time::Mutable() { return g_state; }
void Time::Reset() { g_state = State(); }

// Switches to the fixed step inside fixed steps; unscaledDeltaTime does not.
float Time::deltaTime() { return g_state.inFixedStep ? g_state.fixedDeltaTime : g_state.deltaTime; }
float Time::unscaledDeltaTime() { return g_state.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return g_state.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // NaN already fails the comparison; isfinite is there to reject infinity.
  if (seconds > 0.0f && std::isfinite(seconds)) {
    g_state.fixedDeltaTime = seconds;
    return;
  }
  Log::Warning("Time::SetFixedDeltaTime: " + Number(seconds) + " s is not a positive step (the fixed step stays " +
               Number(g_state.fixedDeltaTime) + " s)");
}
float Time::maximumDeltaTime() { return g_state.maximumDeltaTime; }
float Time::time() { return static_cast<float>(g_state.time); }
double Time::timeAsDouble() { return g_state.time; }
float Time::fixedTime() { return static_cast<float>(g_state.fixedTime); }
double Time::fixedTimeAsDouble() { return g_state.fixedTime; }
float Time::unscaledTime() { return static_cast<float>(g_state.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g_state.realtime); }
double Time::realtimeSinceStartupAsDouble() { return g_state.realtime; }
float Time::timeScale() { return g_state.timeScale; }
void Time::SetTimeScale(float scale) {
  // Tested first because NaN < 0 is false, so the clamp below would store it.
  if (std::isnan(scale)) {
    Log::Warning("Time::SetTimeScale: nan is not a time scale (it stays " + Number(g_state.timeScale) + ")");
    return;
  }
  g_state.timeScale = scale < 0.0f ? 0.0f : scale;
}
int Time::targetFrameRate() { return g_state.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g_state.targetFrameRate = fps; }
std::int64_t Time::frameCount() { return g_state.frameCount; }
bool Time::inFixedTimeStep() { return g_state.inFixedStep; }

} // namespace Engine
