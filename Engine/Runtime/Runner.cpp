// Headless runner over the simulated clock.
#include "Engine/Runtime/Runner.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Time.h"
#include "Engine/Gui/GuiSystem.h"
#include "Engine/Http/Http.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Application.h"
#include "Engine/Tween/TweenSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace Engine {

Runner::Runner() {
  Time::Reset();
  Input::Reset();
  m_physics = std::make_unique<PhysicsSystem>();
  m_world = std::make_unique<World>();
  m_loop = std::make_unique<PlayerLoop>(*m_world);
  m_loop->AddSystem(&m_frameServices);
  m_loop->AddSystem(m_physics.get());
  m_tweens = std::make_unique<TweenSystem>();
  m_loop->AddSystem(m_tweens.get());
  m_gui = std::make_unique<GuiSystem>(*m_world);
  m_loop->AddSystem(m_gui.get());
}

Runner::~Runner() {
  Http::Shutdown(); // no completion may reach the objects torn down below
  m_loop.reset();
  m_world.reset();
  m_tweens.reset();
  m_gui.reset();
  m_physics.reset();
}

void Runner::Step(double delta) {
  if (m_quit) return;
  m_lastDelta = delta;
  m_loop->Step(delta);
  if (Application::IsQuitRequested()) Quit(); // ends the loop after the frame
}

void Runner::StepFrames(int frames, double delta) {
  for (int i = 0; i < frames && !m_quit; ++i) Step(delta);
}

void Runner::StepSeconds(double seconds, double delta) {
  if (!(delta > 0.0)) {
    char given[32];
    std::snprintf(given, sizeof given, "%g", delta);
    throw std::invalid_argument(std::string("Runner::StepSeconds: a frame delta of ") + given +
                                " s never gets there (it must be above 0 s)");
  }
  const double end = Time::unscaledTime() + seconds - 1e-9;
  while (!m_quit && Time::Mutable().unscaledTime < end) Step(delta);
}

void Runner::Pause(bool paused) {
  m_loop->SendPause(paused);
  Audio::SetPaused(paused);
}

void Runner::Quit() {
  if (m_quit) return;
  if (m_frameServices.WaitsForNetwork()) FinishRequests();
  m_loop->SendQuit();
  m_quit = true;
}

// Frames go on, each waiting for the network, while a transfer with a time
// limit is in flight, bounded by the longest limit at the quit (and a grace
// second for the transfer layer to end it), so requests started meanwhile
// cannot hold the quit.
void Runner::FinishRequests() {
  using Clock = std::chrono::steady_clock;
  const std::optional<double> left = Http::TimeLimitLeft();
  if (!left) return;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(std::max(*left, 0.0) + 1.0));
  while (Http::TimeLimitLeft() && Clock::now() < end) m_loop->Step(m_lastDelta);
}

} // namespace Engine
