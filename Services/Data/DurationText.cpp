// Writing and reading the standard duration text.
#include "Services/Data/DurationText.h"

#include "Engine/Text/NumberText.h"

#include <charconv>
#include <limits>

namespace Vexa {
namespace {
// Converts between tick counts and duration text. Formatting splits an unsigned magnitude into
// days, hours, minutes, seconds and fraction; parsing consumes a view from the front, piece by
// piece, then checks ranges before it rebuilds the signed count. The unit constants below are
// shared by both directions, so each must stay a multiple of the one before it.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::uint64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::uint64_t kTicksPerDay = 24 * kTicksPerHour;

// The value must be below 100, or the first character is no longer a digit; callers pass
// remainders of 24 or 60.
void AppendTwoDigits(std::string& out, std::uint64_t value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// Reads the leading decimal digits of `text` (at most `maxDigits`) into `value`.
bool TakeNumber(std::string_view& text, std::uint64_t& value, std::size_t maxDigits) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // A run that is too long fails as a whole and leaves the text and value untouched. The limit, at
  // most 8 here, also keeps the conversion below from overflowing.
  if (digits == 0 || digits > maxDigits) return false;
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
    // Pads on the left to seven digits: 50 ticks become ".0000050".
    out.append(7 - digits.size(), '0');
    out += digits;
  }
  return out;
}

std::optional<Duration> ParseDuration(std::string_view text) {
  text = Engine::NumberText::TrimAsciiSpace(text);
  const bool negative = TakeChar(text, '-');
  std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (!TakeNumber(text, days, 8)) return std::nullopt;
  if (!text.empty()) {
    if (TakeChar(text, '.')) {
      if (!TakeNumber(text, hours, 2)) return std::nullopt;
    } else {
      // With no dot after it, the first number was the hours: "5:30" is five and a half hours,
      // while "5" alone is five days.
      hours = days;
      days = 0;
      if (hours > 99) return std::nullopt;
    }
    if (!TakeChar(text, ':') || !TakeNumber(text, minutes, 2)) return std::nullopt;
    if (TakeChar(text, ':')) {
      if (!TakeNumber(text, seconds, 2)) return std::nullopt;
      if (TakeChar(text, '.')) {
        const std::size_t before = text.size();
        if (!TakeNumber(text, fraction, 7)) return std::nullopt;
        // Scales a short fraction to ticks: ".5" used one digit, so six rounds turn 5 into
        // 5000000.
        for (std::size_t digits = before - text.size(); digits < 7; ++digits) fraction *= 10;
      }
    }
    if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  }
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  // Checked before multiplying, since eight digits of days could wrap 64 bits. The limit is
  // 10675199 days, and the remaining parts add less than one more day.
  if (days > limit / kTicksPerDay) return std::nullopt;
  const std::uint64_t magnitude = days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute +
                                  seconds * kTicksPerSecond + fraction;
  if (magnitude > limit) return std::nullopt;
  // Negating while still unsigned lets the most negative count through without signed overflow.
  return Duration(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
}

} // namespace Vexa
