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

// A game's run: the world, its player loop and the engine systems, stepped
// on the simulated clock (a window steps it on the real one). One runner at
// a time, on the main thread: making a second while one lives makes a
// second world current until it ends. The window app and the headless game
// each make one; tests make their own.
class Runner {
public:
  // Resets the clock (Time) and input, and makes the world (current from
  // now on, empty until a scene is loaded), the loop and the systems.
  Runner();
  // Shuts HTTP down first (no completion reaches a torn-down object), then
  // ends the world (OnDisable, OnDestroy of every awake component) and the
  // systems. Quit is not delivered here: call Quit first for a clean end.
  ~Runner();

  // The world the runner made; lives as long as the runner.
  World& world() { return *m_world; }
  // The player loop stepping the world (to add systems of one's own).
  PlayerLoop& loop() { return *m_loop; }
  // The physics system (bodies, ropes, ray casts) of this world.
  PhysicsSystem& physics() { return *m_physics; }
  // The tweens advanced after each Update.
  TweenSystem& tweens() { return *m_tweens; }
  // The GUI frame (retained UI and OnGUI), painted only where a window draws.
  GuiSystem& gui() { return *m_gui; }

  // The scenes LoadScene can load, by index (World::SetBuildList).
  void SetBuildList(std::vector<SceneEntry> scenes) { m_world->SetBuildList(std::move(scenes)); }
  // Loads scene N at once (an unknown index is one error line).
  void LoadScene(int buildIndex) { m_world->LoadSceneNow(buildIndex); }

  // Steps one frame of `delta` seconds (1/60 s unless given) on the
  // simulated clock; after a quit (Quit, or Application's quit request,
  // which is delivered after the frame that asked) it does nothing.
  void Step(double delta = 1.0 / 60.0);
  // Steps `frames` frames of `delta` seconds (fewer if the game quits).
  void StepFrames(int frames, double delta = 1.0 / 60.0);
  // Steps until `seconds` of unscaled time have passed (or the game quits).
  // Throws std::invalid_argument when `delta` is not above 0 s, which
  // would never get there.
  void StepSeconds(double seconds, double delta = 1.0 / 60.0);

  // The game hears the pause and the mixer pauses with it.
  void Pause(bool paused);
  // Delivers the quit call once (after the requests in flight, see above);
  // later steps do nothing.
  void Quit();

  // Waiting for the network as above: on by default; a window, whose frames
  // are paced in real time, turns it off.
  void SetWaitForNetwork(bool wait) { m_frameServices.SetWaitForNetwork(wait); }
  // True once the quit was delivered.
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
