// A one-shot gate that holds an SDK's initialisation completion: the SDK's
// thread waits on it and a test opens it with Release, so a test decides when
// the completion arrives without waiting on the wall clock.
#pragma once
#include <condition_variable>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <stop_token>
#endif

namespace Engine {

class SdkLatch {
public:
  // Opens the gate for good; safe from any thread.
  void Release();
  bool IsReleased() const;
#ifndef __EMSCRIPTEN__
  // Blocks until the gate opens (true) or `stop` is requested (false). The
  // web has no thread to block: its worker polls IsReleased instead.
  bool Wait(std::stop_token stop);
#endif

private:
  mutable std::mutex m_mutex;
  std::condition_variable_any m_opened;
  bool m_released = false; // guarded by m_mutex
};

} // namespace Engine
