// The game's configuration asset (assets/GameConfig.json): the 45 drop-object
// templates, the levels' set-ups, the pillar and rope materials, and the rope-line template with
// the bindings of its LineComponent. Templates belong to the current world.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Framework/GameConfig.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Vexa {

struct GameAssets {
  std::shared_ptr<GameConfig> config;
  Engine::Ref<Engine::GameObject> linePrefab;
};

// assets/GameConfig.json beside the executable's folder, else the checkout's.
std::string GameConfigPath();
// Loads the asset; what cannot be read is logged and left empty.
GameAssets LoadGameAssets(const std::string& path);
// The rope-line template from {"template": {...}, "line": {field: path, ...}}:
// the tree first, then its LineComponent bound to the named objects. Null,
// with one error line, when a binding names nothing usable.
Engine::GameObject* LoadLineTemplate(const nlohmann::json& j, const std::string& source);
// The levels' set-ups from the "levels" list; a member of the wrong kind is
// one error line and that level's default set-up.
std::vector<LevelSetup> LoadLevelSetups(const nlohmann::json& list, const std::string& source);

} // namespace Vexa
