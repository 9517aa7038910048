// Runs an SDK's asynchronous initialisation the way an outside SDK does: one
// attempt at a time on a thread of its own, completing after a delay (or when
// a test releases its latch), and succeeding or failing as configured.
#pragma once
#include "Engine/Sdk/SdkLatch.h"

#include <atomic>
#include <functional>
#include <memory>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace Engine {

struct SdkInitOptions {
  double delaySeconds = 0.0;      // wall-clock time the attempt takes, on the SDK's thread
  bool fails = false;             // the attempt ends without initialising
  std::shared_ptr<SdkLatch> hold; // when set, the attempt ends when it is released (the delay is unused)
};

class SdkInitWorker {
public:
  // Receives whether the attempt initialised the SDK; runs on the SDK's thread.
  using Completion = std::function<void(bool succeeded)>;

  SdkInitWorker() = default;
  SdkInitWorker(const SdkInitWorker&) = delete;
  SdkInitWorker& operator=(const SdkInitWorker&) = delete;
  // Stops a waiting attempt without completing it.
  ~SdkInitWorker() { Stop(); }

  // Starts an attempt; false, and nothing started, while another one runs.
  // The calls below and this one belong to one controlling thread.
  bool Start(const SdkInitOptions& options, Completion complete);
  // True from Start until the completion has returned.
  bool IsRunning() const { return m_running.load(); }
  // Waits until the running attempt's thread has ended, completion included.
  void Join();
  // Ends a waiting attempt without completing it, then joins.
  void Stop();

private:
  std::atomic<bool> m_running{false};
#ifdef __EMSCRIPTEN__
  // The web's single-threaded form (Engine/Web/SdkInitTimers.cpp): the
  // attempt waits on the browser's timers and completes on the page's thread
  // between frames; Join returns at once, as there is nothing to wait on.
public:
  struct Attempt;

private:
  std::shared_ptr<Attempt> m_attempt;
#else
  static void Run(std::stop_token stop, SdkInitOptions options, Completion complete, std::atomic<bool>& running);

  std::jthread m_thread;
#endif
};

} // namespace Engine
