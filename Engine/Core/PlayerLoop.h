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

class EngineSystem {
public:
  virtual ~EngineSystem() = default;
  virtual void FrameStart(double /*unscaledDelta*/) {}
  virtual void FixedStep(float /*fixedDelta*/) {}
  virtual void AfterUpdate(float /*deltaTime*/) {}
  virtual void GuiBegin() {}
  virtual void GuiEnd() {}
  virtual void Render() {}
};

// Runs the frames: the phases above over the world's components and systems.
class PlayerLoop {
public:
  explicit PlayerLoop(World& world);

  // Advances one frame by `unscaledDelta` seconds.
  void Step(double unscaledDelta);
  // Source of real time since start; default: the sum of unscaled deltas
  // (the simulated clock).
  void SetRealtimeSource(std::function<double()> source) { m_realtime = std::move(source); }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Application pause/resume and quit, to every active component.
  void SendPause(bool paused);
  void SendQuit();

private:
  void FixedSteps(float scaledDelta);

  World& m_world;
  std::vector<EngineSystem*> m_systems;
  std::function<double()> m_realtime;
  double m_accumulator = 0.0;
};

} // namespace Engine
