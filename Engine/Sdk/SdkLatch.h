// A one-shot gate that holds an SDK's initialisation completion: the SDK's
// thread waits on it and a test opens it with Release, so a test decides when
// the completion arrives without waiting on the wall clock.
#pragma once
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace Engine {

class SdkLatch {
public:
  // Opens the gate for good; safe from any thread.
  void Release();
  bool IsReleased() const;
  // Blocks until the gate opens (true) or `stop` is requested (false).
  bool Wait(std::stop_token stop);

private:
  mutable std::mutex m_mutex;
  std::condition_variable_any m_opened;
  bool m_released = false; // guarded by m_mutex
};

} // namespace Engine
