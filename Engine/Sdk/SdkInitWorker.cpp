// The SDK initialisation thread: wait (latch or delay, both stoppable), then
// complete with the configured outcome.
#include "Engine/Sdk/SdkInitWorker.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Sdk/SdkAttempts.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace Engine {

// Start launches one thread for Run, which waits on the latch or the delay and then calls the
// completion unless a stop was requested. The atomic m_running spans all of that, so Start refuses
// a second attempt until the completion has returned.
bool SdkInitWorker::Start(const SdkInitOptions& options, Completion complete) {
  if (m_running.load()) return false;
  Join(); // a finished attempt's thread
  StopSdkAttemptsAtExit();
  // Set before the thread exists, so Run's final store of false cannot be overwritten.
  m_running.store(true);
  m_thread = std::jthread(Run, options, std::move(complete), std::ref(m_running));
  return true;
}

void SdkInitWorker::Join() {
  if (m_thread.joinable()) m_thread.join();
}

void SdkInitWorker::Stop() {
  m_thread.request_stop();
  Join();
}

void SdkInitWorker::Run(std::stop_token stop, SdkInitOptions options, Completion complete,
                        std::atomic<bool>& running) {
  bool proceed;
  if (options.hold) {
    proceed = options.hold->Wait(stop);
  } else {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    const double delay = std::isfinite(options.delaySeconds) && options.delaySeconds > 0 ? options.delaySeconds : 0;
    // The predicate is constantly false, so a spurious wake-up does not end the delay; only the
    // timeout or a stop does.
    never.wait_for(lock, stop, std::chrono::duration<double>(delay), [] { return false; });
    proceed = !stop.stop_requested();
  }
  if (proceed && complete) CallGuarded(nullptr, [&] { complete(!options.fails); });
  running.store(false);
}

} // namespace Engine
