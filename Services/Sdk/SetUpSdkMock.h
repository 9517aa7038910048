// The set-up of an SDK this build does not carry: always reports failure, at once.
#pragma once
#include "Services/Sdk/ISetUpSdkService.h"

namespace Vexa {

class SetUpSdkMock final : public ISetUpSdkService {
public:
  void Init(std::function<void(bool)> callback) override {
    if (callback) callback(false);
  }
  SdkState GetState() override { return SdkState::FailInit; }
  bool IsReady() override { return false; }
};

} // namespace Vexa
