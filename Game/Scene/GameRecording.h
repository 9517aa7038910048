// What ties a recorded run to the content it was played with: the hash of the
// game's assets and settings, and the record header for a run.
#pragma once
#include "Engine/Input/RecordFile.h"

#include <cstdint>
#include <string>

namespace Vexa {

// Hash of assets/GameConfig.json, assets/ServicesConfig.json and the settings
// file in use: a replay of a run recorded with other content is refused.
std::uint64_t GameContentHash();
Engine::RecordHeader GameRecordHeader(std::uint64_t seed, std::string startOptions);

} // namespace Vexa
