// The SDK completion gate.
#include "Engine/Sdk/SdkLatch.h"

namespace Engine {

// The flag is set under the mutex and never cleared, so current waiters wake and later calls to
// Wait return true at once.
void SdkLatch::Release() {
  {
    std::lock_guard lock(m_mutex);
    m_released = true;
  }
  m_opened.notify_all();
}

bool SdkLatch::IsReleased() const {
  std::lock_guard lock(m_mutex);
  return m_released;
}

#ifndef __EMSCRIPTEN__
bool SdkLatch::Wait(std::stop_token stop) {
  std::unique_lock lock(m_mutex);
  return m_opened.wait(lock, stop, [this] { return m_released; });
}
#endif

} // namespace Engine
