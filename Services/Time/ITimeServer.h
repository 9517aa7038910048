// Server time: requests (automatic and one-off), the last result in UTC and
// in device local time, and the endpoint. Operations in slot order.
#pragma once
#include "Engine/Time/DateTime.h"
#include "Services/Time/TimeCheckType.h"

#include <functional>
#include <string_view>

namespace Vexa {

class ITimeServer {
public:
  virtual ~ITimeServer() = default;
  virtual void SetCheckType(TimeCheckType checkType) = 0;                                 // 0
  virtual void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) = 0; // 1
  virtual void RequestTimeNow(std::function<void(bool)> callback) = 0;                   // 2
  virtual bool IsHaveTimeNow() = 0;                                                       // 3
  virtual Engine::DateTime GetTimeNowToLocal() = 0;                                       // 4
  virtual Engine::DateTime GetTimeNow() = 0;                                              // 5
  virtual void SetServerURL(std::string_view url) = 0;                                    // 6
};

} // namespace Vexa
