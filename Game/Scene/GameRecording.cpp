// Content hash and record header of game runs.
#include "Game/Scene/GameRecording.h"

#include "Engine/Input/ContentHash.h"
#include "Engine/Platform/Settings.h"
#include "Game/Scene/GameAssets.h"

#include <filesystem>

namespace Vexa {

// Ties a run's record to its inputs: the header carries the seed, the start options and one hash
// over the configuration files, so a change in their contents shows as a different hash.
std::uint64_t GameContentHash() {
  const std::filesystem::path config = GameConfigPath();
  // ServicesConfig.json is taken from the folder that holds GameConfig.json.
  return Engine::HashContents({config, config.parent_path() / "ServicesConfig.json",
                               Engine::Settings::Current().SourcePath()});
}

Engine::RecordHeader GameRecordHeader(std::uint64_t seed, std::string startOptions) {
  Engine::RecordHeader header;
  header.seed = seed;
  header.contentHash = GameContentHash();
  header.startOptions = std::move(startOptions);
  return header;
}

} // namespace Vexa
