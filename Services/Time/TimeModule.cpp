// Splitting seconds into clock fields (truncating toward zero) and writing
// them in the "00" number format.
#include "Services/Time/TimeModule.h"

#include <cstdlib>

namespace Vexa {

namespace {
// The "00" format: at least two digits, more when needed, a minus sign for
// negative values.
std::string TwoDigits(int value) {
  const long long magnitude = std::llabs(static_cast<long long>(value));
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}
} // namespace

TimeModule::TimeModule() : format("00"), split(":"), split2(" : ") {}

void TimeModule::SetTotalSeconds(int s) {
  totalSeconds = s;
  days = s / 86400;
  hours = s / 3600 - days * 24;
  minutes = (s % 3600) / 60;
  seconds = s % 60;
}

std::string TimeModule::Join(int fieldCount, bool withSpace) const {
  const std::string& sep = withSpace ? split2 : split;
  const int fields[] = {days, hours, minutes, seconds};
  std::string text;
  for (int i = 4 - fieldCount; i < 4; ++i) {
    if (!text.empty()) text += sep;
    text += TwoDigits(fields[i]);
  }
  return text;
}

std::string TimeModule::GetTimeString(bool withSpace) {
  if (days >= 1) return Join(4, withSpace);
  if (hours >= 1) return Join(3, withSpace);
  if (minutes >= 1) return Join(2, withSpace);
  return Join(1, withSpace);
}

std::string TimeModule::GetTimeStringMin3(bool withSpace) { return Join(days >= 1 ? 4 : 3, withSpace); }

} // namespace Vexa
