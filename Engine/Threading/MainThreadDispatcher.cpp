// The main-thread dispatcher: a locked queue swapped out whole on each drain,
// so actions run outside the lock and may queue more.
#include "Engine/Threading/MainThreadDispatcher.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"

#include <exception>

namespace Engine {

MainThreadDispatcher& MainThreadDispatcher::Instance() {
  // A function-local static is built on first use, and the language makes that first use
  // thread-safe.
  static MainThreadDispatcher dispatcher;
  return dispatcher;
}

void MainThreadDispatcher::Init() { m_mainThread.store(std::this_thread::get_id()); }

bool MainThreadDispatcher::IsMainThread() const {
  return m_mainThread.load() == std::this_thread::get_id();
}

void MainThreadDispatcher::Enqueue(Action action) {
  if (!action) return;
  std::lock_guard lock(m_mutex);
  m_queue.push_back(std::move(action));
}

void MainThreadDispatcher::RunOrEnqueue(Action action) {
  if (!action) return;
  // On the main thread the action runs ahead of anything already queued, and what it throws
  // reaches the caller. Before Init every thread takes the queueing path.
  if (IsMainThread()) {
    action();
    return;
  }
  Enqueue(std::move(action));
}

void MainThreadDispatcher::Drain() {
  if (!IsMainThread()) {
    Log::Assert(false, "MainThreadDispatcher::Drain called off the main thread; nothing ran");
    return;
  }
  // A nested drain would swap and clear m_running while the loop below is still walking it.
  if (m_draining) {
    Log::Assert(false, "MainThreadDispatcher::Drain called from a dispatched action; nothing ran");
    return;
  }
  m_draining = true;
  {
    std::lock_guard lock(m_mutex);
    m_running.swap(m_queue);
  }
  // An exception escaping this loop would leave m_draining set, and every later Drain would then
  // refuse to run.
  for (auto& action : m_running) CallGuarded(nullptr, action);
  m_running.clear();
  m_draining = false;
}

std::size_t MainThreadDispatcher::PendingCount() const {
  std::lock_guard lock(m_mutex);
  return m_queue.size();
}

} // namespace Engine
