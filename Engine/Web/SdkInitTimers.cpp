// The SDK initialisation's single-threaded form for the web: the attempt is a
// browser timer (the delay, or a poll of the latch every few milliseconds)
// that completes with the configured outcome on the page's thread. A stopped
// attempt's timer ends without completing and without touching its worker.
#include "Engine/Sdk/SdkInitWorker.h"

#include "Engine/Core/GuardedCall.h"

#include <emscripten/eventloop.h>

#include <cmath>

namespace Engine {

struct SdkInitWorker::Attempt {
  SdkInitOptions options;
  Completion complete;
  std::atomic<bool>* running = nullptr;
  bool stopped = false;
};

namespace {
constexpr double kLatchPollMs = 5.0;

void Tick(void* data) {
  auto* held = static_cast<std::shared_ptr<SdkInitWorker::Attempt>*>(data);
  SdkInitWorker::Attempt& attempt = **held;
  if (!attempt.stopped && attempt.options.hold && !attempt.options.hold->IsReleased()) {
    emscripten_set_timeout(&Tick, kLatchPollMs, held); // still held: look again
    return;
  }
  if (!attempt.stopped) {
    if (attempt.complete) CallGuarded(nullptr, [&] { attempt.complete(!attempt.options.fails); });
    if (!attempt.stopped) attempt.running->store(false);
  }
  delete held;
}
} // namespace

bool SdkInitWorker::Start(const SdkInitOptions& options, Completion complete) {
  if (m_running.load()) return false;
  m_running.store(true);
  m_attempt = std::make_shared<Attempt>(Attempt{options, std::move(complete), &m_running, false});
  const double delay = std::isfinite(options.delaySeconds) && options.delaySeconds > 0 ? options.delaySeconds : 0;
  emscripten_set_timeout(&Tick, options.hold ? kLatchPollMs : delay * 1000.0,
                         new std::shared_ptr<Attempt>(m_attempt));
  return true;
}

void SdkInitWorker::Join() {}

void SdkInitWorker::Stop() {
  if (!m_attempt) return;
  m_attempt->stopped = true;
  m_attempt.reset();
  m_running.store(false);
}

} // namespace Engine
