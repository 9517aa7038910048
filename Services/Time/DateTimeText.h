// The general date-time text of log lines: "09/13/2020 12:26:40"
// (month/day/year, 24-hour clock, no zone).
#pragma once
#include "Engine/Time/DateTime.h"

#include <string>

namespace Vexa {

std::string GeneralDateTimeText(const Engine::DateTime& value);

} // namespace Vexa
