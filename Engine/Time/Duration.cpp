// Duration parts and totals, and the standard duration text both ways.
#include "Engine/Time/Duration.h"

#include "Engine/Text/NumberText.h"

#include <charconv>
#include <limits>

namespace Engine {
namespace {
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::uint64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::uint64_t kTicksPerDay = 24 * kTicksPerHour;

// The value must be below 100, or the first character is no longer a digit.
void AppendTwoDigits(std::string& out, std::uint64_t value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// Reads the leading decimal digits of `text` (at most `maxDigits`) into `value`.
bool TakeNumber(std::string_view& text, std::uint64_t& value, std::size_t maxDigits) {
  // The whole run of digits is counted before the limit is applied, so a run that is too long is
  // refused rather than split. On failure `text` is left as it was.
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > maxDigits) return false;
  // The result needs no check: the run is all digits, and the callers allow at most 8, far below
  // what 64 bits hold.
  std::from_chars(text.data(), text.data() + digits, value);
  text.remove_prefix(digits);
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}
} // namespace

DurationParts PartsOf(Duration value) {
  constexpr auto second = static_cast<std::int64_t>(kTicksPerSecond);
  const std::int64_t ticks = value.count();
  // Signed division and remainder both truncate toward zero, so each part keeps the sign: minus 90
  // minutes gives hours -1 and minutes -30.
  return {ticks / (86'400 * second), static_cast<int>(ticks / (3'600 * second) % 24),
          static_cast<int>(ticks / (60 * second) % 60), static_cast<int>(ticks / second % 60)};
}

double TotalDays(Duration value) { return static_cast<double>(value.count()) / static_cast<double>(kTicksPerDay); }
double TotalHours(Duration value) { return static_cast<double>(value.count()) / static_cast<double>(kTicksPerHour); }
double TotalMinutes(Duration value) {
  return static_cast<double>(value.count()) / static_cast<double>(kTicksPerMinute);
}
double TotalSeconds(Duration value) {
  return static_cast<double>(value.count()) / static_cast<double>(kTicksPerSecond);
}

Duration DurationFromSeconds(std::int64_t seconds) {
  constexpr auto limit = std::numeric_limits<std::int64_t>::max() / static_cast<std::int64_t>(kTicksPerSecond);
  // Beyond about 922 billion seconds the product would overflow, so the result is pinned to the
  // nearest end of the range instead.
  if (seconds > limit) return Duration::max();
  if (seconds < -limit) return Duration::min();
  return Duration(seconds * static_cast<std::int64_t>(kTicksPerSecond));
}

std::string FormatDuration(Duration value) {
  const std::int64_t ticks = value.count();
  // The magnitude as unsigned, so the most negative duration has one too.
  const std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
  std::string out;
  if (ticks < 0) out += '-';
  if (const std::uint64_t days = magnitude / kTicksPerDay; days != 0) out += std::to_string(days) + '.';
  AppendTwoDigits(out, magnitude / kTicksPerHour % 24);
  out += ':';
  AppendTwoDigits(out, magnitude / kTicksPerMinute % 60);
  out += ':';
  AppendTwoDigits(out, magnitude / kTicksPerSecond % 60);
  if (const std::uint64_t fraction = magnitude % kTicksPerSecond; fraction != 0) {
    const std::string digits = std::to_string(fraction);
    out += '.';
    // The fraction counts ticks, so its leading zeros must be restored: 5'000 ticks print as
    // ".0005000".
    out.append(7 - digits.size(), '0');
    out += digits;
  }
  return out;
}

std::optional<Duration> ParseDuration(std::string_view text) {
  text = NumberText::TrimAsciiSpace(text);
  const bool negative = TakeChar(text, '-');
  std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  // The first number is taken as days until the next character decides. Eight digits are enough,
  // as the range ends at 10'675'199 days.
  if (!TakeNumber(text, days, 8)) return std::nullopt;
  if (!text.empty()) {
    if (TakeChar(text, '.')) {
      if (!TakeNumber(text, hours, 2)) return std::nullopt;
    } else {
      // No point followed, so the number read as days was really the hours, as in "12:30".
      hours = days;
      days = 0;
      if (hours > 99) return std::nullopt;
    }
    // Minutes are required once anything follows the first number, so "1.12" is refused; seconds
    // may be left out.
    if (!TakeChar(text, ':') || !TakeNumber(text, minutes, 2)) return std::nullopt;
    if (TakeChar(text, ':')) {
      if (!TakeNumber(text, seconds, 2)) return std::nullopt;
      if (TakeChar(text, '.')) {
        const std::size_t before = text.size();
        if (!TakeNumber(text, fraction, 7)) return std::nullopt;
        // Scales the digits read up to ticks. The count comes from the text consumed, because the
        // value alone cannot tell "5" from "05": ".5" gives 5'000'000 and ".05" gives 500'000.
        for (std::size_t digits = before - text.size(); digits < 7; ++digits) fraction *= 10;
      }
    }
    if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  }
  // The negative side reaches one tick further than the positive one, so the text of
  // Duration::min() reads back.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  // Must precede the sum: eight digits of days can exceed even 64 unsigned bits, and a wrapped sum
  // could slip under the limit.
  if (days > limit / kTicksPerDay) return std::nullopt;
  const std::uint64_t magnitude = days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                                  seconds * kTicksPerSecond + fraction;
  if (magnitude > limit) return std::nullopt;
  // Negating while still unsigned also covers a magnitude of 2^63, which has no positive signed
  // counterpart.
  return Duration(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
}

} // namespace Engine
