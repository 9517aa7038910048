// Hands work from any thread to the main thread: actions queued under a lock
// and run, in the order they arrived, when the main thread drains the queue
// (once per frame).
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class MainThreadDispatcher {
public:
  using Action = std::function<void()>;

  // The process-wide dispatcher the services use.
  static MainThreadDispatcher& Instance();

  // Records the calling thread as the main thread.
  void Init();
  // True on the thread recorded by Init; false everywhere before Init.
  bool IsMainThread() const;

  // Queues the action for the next drain; safe from any thread.
  void Enqueue(Action action);
  // Runs the action at once on the main thread, otherwise queues it.
  void RunOrEnqueue(Action action);
  // Main thread only: runs every action queued so far, in order. Actions
  // queued while it runs wait for the next drain. An action that throws is
  // logged and the rest still run. Called elsewhere, or from inside an action:
  // one log line, nothing runs.
  void Drain();
  std::size_t PendingCount() const;

private:
  std::atomic<std::thread::id> m_mainThread{};
  mutable std::mutex m_mutex;
  std::vector<Action> m_queue;   // guarded by m_mutex
  std::vector<Action> m_running; // main thread only; keeps its capacity
  bool m_draining = false;       // main thread only
};

} // namespace Engine
