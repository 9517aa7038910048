// One frame of the player loop, in the platform's order:
//   frame start (systems: input, network pump) -> Start for new components ->
//   fixed steps (FixedUpdate, physics and collision hooks, fixed-step routines)
//   -> Update -> systems' update (tweens) -> delayed calls and routines ->
//   LateUpdate -> GUI pass -> render -> end-of-frame routines, destroys,
//   scene load.
// Systems are engine facilities hooked into those phases. docs/frame.md shows
// the same frame with what the game runs in each phase.
#pragma once
#include "Engine/Core/World.h"

#include <functional>
#include <vector>

namespace Engine {

// An engine facility hooked into the frame's phases (physics, tweens, GUI,
// input): override the phases needed. Called directly, not guarded: a
// system must not throw. The loop does not own its systems.
class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  // First in the frame, with the frame's real (unscaled) delta in seconds.
  virtual void FrameStart(double /*unscaledDelta*/) {}
  // In each fixed step after the components' FixedUpdate; `fixedDelta` is
  // Time::fixedDeltaTime in seconds.
  virtual void FixedStep(float /*fixedDelta*/) {}
  // After the components' Update, with the frame's scaled delta in seconds.
  virtual void AfterUpdate(float /*deltaTime*/) {}
  // Before the components' OnGUI.
  virtual void GuiBegin() {}
  // After the components' OnGUI.
  virtual void GuiEnd() {}
  // After the GUI pass, before the end-of-frame routines.
  virtual void Render() {}
};

// Runs the frames: the phases above over the world's components and systems.
// The Runner makes one per world; game code does not step it itself.
class PlayerLoop {
public:
  // Runs the frames of `world`, which must outlive the loop.
  explicit PlayerLoop(World& world);

  // Advances one frame by `unscaledDelta` seconds (a negative or NaN delta
  // counts as 0): frame count and clocks advance, game time by the delta
  // times Time::timeScale, at most Time::maximumDeltaTime.
  void Step(double unscaledDelta);
  // Source of real time since start; default: the sum of unscaled deltas
  // (the simulated clock).
  void SetRealtimeSource(std::function<double()> source) { m_realtime = std::move(source); }

  // Adds `system` after those added before (each phase calls them in that
  // order); null, or one already added, is ignored. The caller keeps it
  // alive until RemoveSystem or the loop's end.
  void AddSystem(EngineSystem* system);
  // Takes `system` out; one not added is ignored. Not from inside a phase.
  void RemoveSystem(EngineSystem* system);

  // Application pause/resume and quit, to every active component.
  //
  // OnApplicationPause(paused) to every active and enabled component.
  void SendPause(bool paused);
  // OnApplicationQuit to every active and enabled component.
  void SendQuit();

private:
  void FixedSteps(float scaledDelta);

  World& m_world;
  std::vector<EngineSystem*> m_systems;
  std::function<double()> m_realtime;
  double m_accumulator = 0.0;
};

} // namespace Engine
