// Clock text: a number of seconds split into fields and written as text.
// Operations in slot order.
#pragma once
#include <string>

namespace Vexa {

class ITimeService {
public:
  virtual ~ITimeService() = default;
  virtual void SetTotalSeconds(int seconds) = 0;           // 0
  virtual int GetSeconds() = 0;                            // 1
  virtual int GetMinutes() = 0;                            // 2
  virtual int GetHours() = 0;                              // 3
  virtual std::string GetTimeString(bool withSpace) = 0;   // 4
};

} // namespace Vexa
