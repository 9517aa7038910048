// Durations in ticks of 100 ns and their standard text:
// "[-][d.]hh:mm:ss[.fffffff]" (days only when not zero, the seven fraction
// digits only when the fraction is not zero).
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace Vexa {

using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

std::string FormatDuration(Duration value);
// Reads "[-]d" (whole days) or "[-][d.]hh:mm[:ss[.f{1,7}]]" with hours 0-23 and
// minutes and seconds 0-59, surrounded by optional white space; nullopt for
// anything else or a value out of range.
std::optional<Duration> ParseDuration(std::string_view text);

} // namespace Vexa
