// The set-up of one outside SDK. Operations in slot order.
#pragma once
#include "Services/Sdk/SdkState.h"

#include <functional>

namespace Vexa {

class ISetUpSdkService {
public:
  virtual ~ISetUpSdkService() = default;

  // Slot 0: starts the set-up; `callback` reports the outcome.
  virtual void Init(std::function<void(bool)> callback) = 0;
  virtual SdkState GetState() = 0; // 1
  virtual bool IsReady() = 0;      // 2
};

} // namespace Vexa
