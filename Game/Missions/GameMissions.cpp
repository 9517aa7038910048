// Mission titles and the countdown text.
#include "Game/Missions/GameMissions.h"

#include "Helpers/NumberFormatter.h"

#include <chrono>

namespace Vexa::GameMissions {

namespace {
// Words both mission texts from plain values and keeps no state: Title picks the phrase by key
// name, and Count takes the singular form for exactly 1, so 0 gives "0 levels".
std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
} // namespace

std::string Title(std::string_view keyName, int conditionValue) {
  if (keyName == WIN_LEVELS) return "Win " + Count(conditionValue, "level", "levels");
  if (keyName == PLANT_LINES) return "Plant " + Count(conditionValue, "rope line", "rope lines");
  // A target of 1 drops the number; 3 gives "Win 3 levels with one line".
  if (keyName == WIN_WITH_ONE_LINE)
    return conditionValue == 1 ? "Win a level with one line" : "Win " + Count(conditionValue, "level", "levels") + " with one line";
  return std::string(keyName);
}

std::string CountdownText(std::uint32_t seconds) {
  return NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(std::chrono::seconds(seconds));
}

} // namespace Vexa::GameMissions
