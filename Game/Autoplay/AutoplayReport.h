// The autoplay's printed report: one line per level and a closing count, or
// one JSON object with every level and the counts.
#pragma once
#include "Game/Autoplay/AutoplayDriver.h"

#include <string>
#include <vector>

namespace Vexa {

// "level 7: won with 3 lines, aim error 5 cm" (the widest error the layout
// was shown to survive; left out when none was tried) /
// "level 7: lost (floor contact at 1.42 s)"
std::string FormatLevelLine(const LevelResult& result);
// "45 won, 0 lost"
std::string FormatSummary(const std::vector<LevelResult>& results);
// {"levels": [{"level": 0, "result": "won", "lines": 2, "aim_error_cm": 5, "time_s": 4.52}, {"level": 1,
// "result": "lost", "reason": "floor contact at 1.42 s", "lines": 0, "time_s": 1.42}], "won": 1, "lost": 1}
std::string FormatJson(const std::vector<LevelResult>& results);

} // namespace Vexa
