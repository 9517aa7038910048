// Ad state flags and the main-thread delivery of ad callbacks.
#include "Services/Ads/AdsStateData.h"

#include "Engine/Core/Log.h"
#include "Engine/Threading/MainThreadDispatcher.h"

namespace Vexa {

void AdsStateData::Reset() {
  isLoading = false;
  isLoaded = false;
  isWaitToShow = false;
}

void AdsStateData::SafeInvoke(AdsCallback callback, AdsEventArgs param) {
  // Calling an empty std::function throws std::bad_function_call, so an unset callback is dropped
  // before it reaches the dispatcher.
  if (!callback) return;
  // Callback and result are moved into the closure, so a call that is queued for later owns both
  // and needs nothing of the caller's.
  Engine::MainThreadDispatcher::Instance().RunOrEnqueue(
      [callback = std::move(callback), param = std::move(param)] { callback(param); });
}

void AdsStateData::SafeInvoke(std::function<void()> callback) {
  if (!callback) return;
  Engine::MainThreadDispatcher::Instance().RunOrEnqueue(std::move(callback));
}

void AdsStateData::DebugLog(std::string_view s) { Engine::Log::Info(s); }

} // namespace Vexa
