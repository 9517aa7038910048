// Headless runner: starts a fresh run (time and input reset), makes a world
// and its player loop on the simulated clock with the engine systems every
// game has (input and HTTP pump, physics, tweens, the GUI frame), loads
// scenes, steps frames with a given delta, and delivers pause and quit.
// While HTTP requests are in flight a frame waits up to its delta for the
// network, and a quit first lets the requests in flight finish, up to the
// longest of their time limits, so their results reach the final save.
#pragma once
#include "Engine/Runtime/FrameServices.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/PhysicsSystem.h"

#include <memory>

namespace Engine {

class GuiSystem;
class TweenSystem;

class Runner {
public:
  Runner();
  ~Runner();

  World& world() { return *m_world; }
  PlayerLoop& loop() { return *m_loop; }
  PhysicsSystem& physics() { return *m_physics; }
  TweenSystem& tweens() { return *m_tweens; }
  GuiSystem& gui() { return *m_gui; }

  void SetBuildList(std::vector<SceneEntry> scenes) { m_world->SetBuildList(std::move(scenes)); }
  // Loads scene N at once (an unknown index is one error line).
  void LoadScene(int buildIndex) { m_world->LoadSceneNow(buildIndex); }

  void Step(double delta = 1.0 / 60.0);
  void StepFrames(int frames, double delta = 1.0 / 60.0);
  // Steps until `seconds` of unscaled time have passed.
  void StepSeconds(double seconds, double delta = 1.0 / 60.0);

  // The game hears the pause and the mixer pauses with it.
  void Pause(bool paused);
  // Delivers the quit call once (after the requests in flight, see above);
  // later steps do nothing.
  void Quit();

  // Waiting for the network as above: on by default; a window, whose frames
  // are paced in real time, turns it off.
  void SetWaitForNetwork(bool wait) { m_frameServices.SetWaitForNetwork(wait); }
  bool HasQuit() const { return m_quit; }

private:
  void FinishRequests();

  std::unique_ptr<World> m_world;
  std::unique_ptr<PlayerLoop> m_loop;
  FrameServices m_frameServices;
  std::unique_ptr<PhysicsSystem> m_physics;
  std::unique_ptr<TweenSystem> m_tweens;
  std::unique_ptr<GuiSystem> m_gui;
  bool m_quit = false;
  double m_lastDelta = 1.0 / 60.0;
};

} // namespace Engine
