// Clock text: seconds split into days, hours, minutes and seconds, written
// with two-digit fields ("01:02:05", or "01 : 02 : 05" with spaces).
#pragma once
#include "Services/Time/ITimeService.h"

#include <cstdint>
#include <string>

namespace Vexa {

class TimeModule final : public ITimeService {
public:
  TimeModule();

  void SetTotalSeconds(int seconds) override;
  int GetSeconds() override { return seconds; }
  int GetMinutes() override { return minutes; }
  int GetHours() override { return hours; }
  // Only the fields from the largest non-zero one down (at least seconds).
  std::string GetTimeString(bool withSpace) override;
  // The same, but never fewer than hours, minutes and seconds.
  std::string GetTimeStringMin3(bool withSpace);

  std::int64_t totalSeconds = 0;
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  std::string format;
  std::string split;
  std::string split2;

private:
  std::string Join(int fieldCount, bool withSpace) const;
};

} // namespace Vexa
