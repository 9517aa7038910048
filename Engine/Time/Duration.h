// Durations: a signed count of 100 ns ticks, its parts (days, hours, minutes,
// seconds, each truncated toward zero), its totals in each unit, and its
// standard text "[-][d.]hh:mm:ss[.fffffff]" (days only when not zero, the
// seven fraction digits only when the fraction is not zero).
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace Engine {

using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// The parts of a duration; all carry the duration's sign.
struct DurationParts {
  std::int64_t days = 0;
  int hours = 0;   // -23 .. 23
  int minutes = 0; // -59 .. 59
  int seconds = 0; // -59 .. 59
};
DurationParts PartsOf(Duration value);

// The tick count divided as doubles.
double TotalDays(Duration value);
double TotalHours(Duration value);
double TotalMinutes(Duration value);
double TotalSeconds(Duration value);

// Whole seconds as a duration, held to the range of durations.
Duration DurationFromSeconds(std::int64_t seconds);

std::string FormatDuration(Duration value);
// Reads "[-]d" (whole days) or "[-][d.]hh:mm[:ss[.f{1,7}]]" with hours 0-23 and
// minutes and seconds 0-59, surrounded by optional white space; nullopt for
// anything else or a value out of range.
std::optional<Duration> ParseDuration(std::string_view text);

} // namespace Engine
