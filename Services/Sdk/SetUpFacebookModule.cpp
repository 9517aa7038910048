// The app-events SDK set-up state machine.
#include "Services/Sdk/SetUpFacebookModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Threading/MainThreadDispatcher.h"

namespace Vexa {

namespace {
// Hands the dispatcher the callback, with the SDK's flag read when it runs.
void ReportOnMainThread(std::function<void(bool)> callback) {
  // An empty callback is dropped before anything is queued, since calling it later would throw on
  // the main thread.
  if (!callback) return;
  Engine::MainThreadDispatcher::Instance().RunOrEnqueue(
      [callback = std::move(callback)] { callback(Engine::AppEventsSdk::Instance().IsInitialized()); });
}
} // namespace

void SetUpFacebookModule::Init(std::function<void(bool)> callback) {
  const SdkState current = m_State->load();
  if (current == SdkState::Initialized) {
    Engine::Log::Error("Call Init Facebook but initialized");
    return;
  }
  if (current == SdkState::Initializing) {
    Engine::Log::Error("Call Init Facebook while initializing");
    return;
  }
  Engine::AppEventsSdk& sdk = Engine::AppEventsSdk::Instance();
  // The SDK can be initialised already while this module is still at NotInit; then only activation
  // and the report remain.
  if (sdk.IsInitialized()) {
    m_State->store(SdkState::Initialized);
    sdk.ActivateApp();
    Engine::Log::Info("Facebook init done");
    ReportOnMainThread(std::move(callback));
    return;
  }
  // Must come before sdk.Init: a completion that arrives quickly would otherwise have its result
  // overwritten with Initializing.
  m_State->store(SdkState::Initializing);
  // The lambda holds the shared state instead of this, and is mutable so that the callback can be
  // moved out of it.
  sdk.Init([state = m_State, callback = std::move(callback)]() mutable {
    Engine::AppEventsSdk& completed = Engine::AppEventsSdk::Instance();
    if (completed.IsInitialized()) {
      state->store(SdkState::Initialized);
      completed.ActivateApp();
      Engine::Log::Info("Facebook init done");
    } else {
      state->store(SdkState::NotInit);
      Engine::Log::Error("Facebook init fail");
    }
    ReportOnMainThread(std::move(callback));
  });
}

// Asks the SDK, not m_State, so it can be true while GetState still says NotInit.
bool SetUpFacebookModule::IsReady() { return Engine::AppEventsSdk::Instance().IsInitialized(); }

} // namespace Vexa
