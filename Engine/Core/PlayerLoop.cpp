// The frame's phases and the fan-out of lifecycle calls to components.
#include "Engine/Core/PlayerLoop.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Advances the clock once per Step and runs the frame's phases in a fixed order: pending starts,
// fixed steps, updates, delayed calls and routines, late updates, GUI, rendering, then
// end-of-frame work. Component hooks go through FanOut, which guards each call so that one
// throwing component does not stop the rest.
template <class F> void FanOut(const std::vector<Component*>& list, F&& call) {
  // The size is read again each turn and no iterator is held, so a hook may append to the list.
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c && c->IsActiveAndEnabled()) CallGuarded(c, [&] { call(*c); });
  }
}
} // namespace

PlayerLoop::PlayerLoop(World& world) : m_world(world) { m_systems.reserve(16); }

void PlayerLoop::AddSystem(EngineSystem* system) {
  if (system && std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end())
    m_systems.push_back(system);
}

void PlayerLoop::RemoveSystem(EngineSystem* system) {
  m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

void PlayerLoop::Step(double unscaledDelta) {
  auto& t = Time::Mutable();
  // Written as a negation so that NaN becomes zero along with negative values.
  if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  t.unscaledTime += unscaledDelta;
  t.realtime = m_realtime ? m_realtime() : t.realtime + unscaledDelta;
  // The cap applies after scaling and leaves unscaledDeltaTime alone: with a maximum of 0.1, a 0.5
  // second hitch at scale 1 moves game time by 0.1.
  const float scaled = std::min(static_cast<float>(unscaledDelta) * t.timeScale, t.maximumDeltaTime);
  t.deltaTime = scaled;
  t.time += scaled;

  for (auto* s : m_systems) s->FrameStart(unscaledDelta);
  m_world.RunPendingStarts();
  FixedSteps(scaled);

  FanOut(m_world.UpdateList(), [](Component& c) {
    if (c.m_started) c.Update();
  });
  for (auto* s : m_systems) s->AfterUpdate(scaled);
  m_world.Routines().RunDelayedCalls(t.time);
  m_world.Routines().ResumeFramePhase();
  FanOut(m_world.LateUpdateList(), [](Component& c) {
    if (c.m_started) c.LateUpdate();
  });

  for (auto* s : m_systems) s->GuiBegin();
  FanOut(m_world.GuiList(), [](Component& c) {
    if (c.m_started) c.OnGUI();
  });
  for (auto* s : m_systems) s->GuiEnd();
  for (auto* s : m_systems) s->Render();

  m_world.Routines().ResumeEndOfFramePhase();
  m_world.EndOfFrame();
}

void PlayerLoop::FixedSteps(float scaledDelta) {
  auto& t = Time::Mutable();
  const double step = t.fixedDeltaTime;
  // A maximum delta of 0.1 and a step of 0.02 allow 5 steps a frame; at least one is allowed even
  // when the step is longer than the maximum.
  const int maxSteps = std::max(1, static_cast<int>(std::lround(t.maximumDeltaTime / step)));
  m_accumulator += scaledDelta;
  int steps = 0;
  // The tolerance stops rounding error from delaying a step that is due. What is left carries
  // over: 0.05 at a step of 0.02 runs two steps and keeps 0.01.
  while (m_accumulator + 1e-7 >= step && steps < maxSteps) {
    m_accumulator -= step;
    t.fixedTime += step;
    ++steps;
    t.inFixedStep = true;
    FanOut(m_world.FixedUpdateList(), [](Component& c) {
      if (c.m_started) c.FixedUpdate();
    });
    for (auto* s : m_systems) s->FixedStep(t.fixedDeltaTime);
    m_world.Routines().ResumeFixedPhase();
    t.inFixedStep = false;
  }
  // The tolerance can take the remainder just below zero.
  if (m_accumulator < 0.0) m_accumulator = 0.0;
}

// Reaches active, enabled components even if they have not started, as there is no m_started check
// here.
void PlayerLoop::SendPause(bool paused) {
  FanOut(m_world.AllComponents(), [paused](Component& c) { c.OnApplicationPause(paused); });
}

void PlayerLoop::SendQuit() {
  FanOut(m_world.AllComponents(), [](Component& c) { c.OnApplicationQuit(); });
}

} // namespace Engine
