// The game's daily missions: where their progress is kept, the hour at which
// a new mission day begins, the names of the missions the game raises, and
// the texts the missions panel shows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa::GameMissions {

inline constexpr std::string_view SAVE_KEY = "DailyMission";
inline constexpr std::string_view LAST_DAY_KEY = "DailyMissionLastDay";
inline constexpr int HOUR_CHANGE_DAY = 4;

inline constexpr std::string_view WIN_LEVELS = "WinLevels";
inline constexpr std::string_view PLANT_LINES = "PlantLines";
inline constexpr std::string_view WIN_WITH_ONE_LINE = "WinWithOneLine";

// "Win 3 levels", "Plant 10 rope lines", "Win a level with one line"; the key
// name itself for a mission the game does not know.
std::string Title(std::string_view keyName, int conditionValue);

// The time to the next day change in two units: "1d 0h", "3h 12m", "12m 5s".
std::string CountdownText(std::uint32_t seconds);

} // namespace Vexa::GameMissions
