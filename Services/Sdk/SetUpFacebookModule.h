// Sets the app-events SDK up once: NotInit -> Initializing -> Initialized, or
// back to NotInit on failure so a later Init starts over. The outcome reaches
// the callback on the main thread (a later frame when the SDK completes on
// its own thread).
#pragma once
#include "Services/Sdk/ISetUpSdkService.h"

#include <atomic>
#include <memory>

namespace Vexa {

class SetUpFacebookModule final : public ISetUpSdkService {
public:
  // Refused with an error line while initialising or once initialised (the
  // callback is then never called).
  void Init(std::function<void(bool)> callback) override;
  SdkState GetState() override { return m_State->load(); }
  // The SDK's own initialised flag.
  bool IsReady() override;

private:
  // Shared with a pending completion, which writes it on the SDK's thread and
  // may outlive the module.
  std::shared_ptr<std::atomic<SdkState>> m_State = std::make_shared<std::atomic<SdkState>>(SdkState::NotInit);
};

} // namespace Vexa
