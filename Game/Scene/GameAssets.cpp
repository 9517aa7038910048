// Loading the game's configuration asset, the levels' set-ups and binding
// the rope-line template.
//   "levels": [{"hang": [x, y, z], "rotation": [x, y, z], "lines": 3,
//               "obstacles": [{"at": [x, z], "size": [w, d], "height": 0.3}]}, ...]
//   "ropeLine": {"template": {...},
//                "line": {"transRoot": "", "transStart": "Start", "transEnd": "End", "rope": "Rope",
//                         "ropeCursor": "Rope", "pillarMesh1": "Start/Pillar", "pillarMesh2": "End/Pillar",
//                         "ropeMesh": "Rope/Mesh"}}
#include "Game/Scene/GameAssets.h"

#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/ConfigAsset.h"
#include "Engine/Assets/JsonFields.h"
#include "Engine/Assets/TemplateJson.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/AssetLocation.h"
#include "Game/LineComponent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <type_traits>

namespace Vexa {

namespace {
// One warning for each member of `object` that is not among `known`.
void WarnUnknownMembers(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                        const std::string& source, const std::string& prefix) {
  // For an array items() would hand out the indices as names and each would be warned about, so
  // anything but an object is passed over.
  if (!object.is_object()) return;
  for (const auto& [name, value] : object.items())
    if (std::find(known.begin(), known.end(), name) == known.end())
      Engine::Log::Warning(source + ": unknown member '" + prefix + name + "' ignored");
}

// Finds the object that the path under `key` names in the tree of `root` and returns its T. It
// throws instead of returning null, so LoadLineTemplate can use each result unchecked and handle
// every bad binding in one catch.
template <class T> T* Bound(const nlohmann::json& j, const char* key, Engine::GameObject& root) {
  const std::string path = Engine::Json::ReadString(j, key, "");
  const Engine::TemplateContext ctx("", root);
  Engine::GameObject* go = ctx.Find(path);
  T* found = nullptr;
  // A Transform is taken from the object's own accessor; other types go through GetComponent.
  if constexpr (std::is_same_v<T, Engine::Transform>) found = go ? &go->transform() : nullptr;
  else found = go ? go->GetComponent<T>() : nullptr;
  if (!found)
    throw Engine::AssetError(std::string("line field '") + key + "': '" + path + "' is missing or lacks the component");
  return found;
}
// The whole numbers listed under `key`; none (one error line) when it holds
// anything else.
std::vector<int> IntList(const Engine::ConfigAsset& asset, const std::string& key, const std::string& path) {
  // A missing key is allowed and gives an empty list without an error line. The test also has to
  // come before the lookup, as operator[] does not report a missing key.
  if (!asset.Has(key)) return {};
  const nlohmann::json& list = asset.document()[key];
  std::vector<int> out;
  // Anything but an array is walked as an empty one, so the loop does nothing and the check after
  // it reports the fault.
  for (const auto& item : list.is_array() ? list : nlohmann::json::array()) {
    // Stopping early leaves `out` shorter than the list, which is how the check below notices a
    // bad item: [2, 3, 1.5, 4] stops with two numbers against four. A number written as 2.0 is a
    // float to the parser and stops it too.
    if (!item.is_number_integer()) break;
    out.push_back(item.get<int>());
  }
  // One bad item drops the whole list, since callers look values up by position and a cut list
  // would pass for a complete one. An empty array is valid and logs nothing.
  if (!list.is_array() || out.size() != list.size()) {
    Engine::Log::Error(path + ": \"" + key + "\" is not a list of whole numbers; it is ignored");
    return {};
  }
  return out;
}

} // namespace

std::string GameConfigPath() { return Engine::FindAsset("GameConfig.json"); }

Engine::GameObject* LoadLineTemplate(const nlohmann::json& j, const std::string& source) {
  // A `j` that is not an object ends up with both iterators at end(), so it takes the same error
  // path as a missing member.
  auto tree = j.is_object() ? j.find("template") : j.end();
  auto bindings = j.is_object() ? j.find("line") : j.end();
  if (tree == j.end() || bindings == j.end() || !bindings->is_object()) {
    Engine::Log::Error(source + ": the rope line needs a \"template\" and its \"line\" bindings");
    return nullptr;
  }
  WarnUnknownMembers(j, {"template", "line"}, source, "ropeLine.");
  WarnUnknownMembers(*bindings,
                     {"transRoot", "transStart", "transEnd", "rope", "ropeCursor", "pillarMesh1", "pillarMesh2",
                      "ropeMesh"},
                     source, "ropeLine.line.");
  // From here on the tree exists in the current world, so each later failure has to destroy it.
  Engine::GameObject* root = Engine::LoadTemplate(*tree, source);
  if (!root) return nullptr;
  try {
    const auto& b = *bindings;
    // All eight bindings are resolved before the LineComponent is added, so a bad path never
    // leaves a component with some fields unset.
    auto* transRoot = Bound<Engine::Transform>(b, "transRoot", *root);
    auto* start = Bound<Engine::Transform>(b, "transStart", *root);
    auto* end = Bound<Engine::Transform>(b, "transEnd", *root);
    auto* rope = Bound<Engine::RopeComponent>(b, "rope", *root);
    auto* cursor = Bound<Engine::RopeCursor>(b, "ropeCursor", *root);
    auto* pillar1 = Bound<Engine::MeshRenderer>(b, "pillarMesh1", *root);
    auto* pillar2 = Bound<Engine::MeshRenderer>(b, "pillarMesh2", *root);
    auto* ropeMesh = Bound<Engine::MeshRenderer>(b, "ropeMesh", *root);
    auto* line = root->AddComponent<LineComponent>();
    line->m_TransRoot = transRoot;
    line->m_TransStart = start;
    line->m_TransEnd = end;
    line->m_Rope = rope;
    line->m_RopeCursor = cursor;
    line->m_PillarMesh1 = pillar1;
    line->m_PillarMesh2 = pillar2;
    line->m_RopeMesh = ropeMesh;
  } catch (const std::exception& e) {
    Engine::Log::Error(source + ": " + e.what());
    // Without this the unusable template would stay behind in the world, with no pointer to it
    // handed back.
    Engine::World::Current().Destroy(root);
    return nullptr;
  }
  return root;
}

std::vector<LevelSetup> LoadLevelSetups(const nlohmann::json& list, const std::string& source) {
  std::vector<LevelSetup> out;
  if (!list.is_array()) {
    Engine::Log::Error(source + ": \"levels\" is not a list; every level takes the default set-up");
    return out;
  }
  // Each list item adds exactly one entry to `out`, even when it fails to read, so a set-up keeps
  // the index it has in the file.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& j = list[i];
    const std::string where = "levels[" + std::to_string(i) + "].";
    LevelSetup level;
    try {
      WarnUnknownMembers(j, {"hang", "rotation", "lines", "obstacles"}, source, where);
      // The current value is passed as the fallback, so a member left out keeps the default
      // LevelSetup gives it.
      level.hangPoint = Engine::Json::ReadVec3(j, "hang", level.hangPoint);
      level.rotation = Engine::Json::ReadVec3(j, "rotation", level.rotation);
      // Out-of-range budgets are pulled in without a message: 0 becomes 1 and 9 becomes 5.
      level.lineBudget = std::clamp(Engine::Json::ReadInt(j, "lines", level.lineBudget), 1, 5);
      if (auto obstacles = j.find("obstacles"); obstacles != j.end() && obstacles->is_array())
        for (const nlohmann::json& o : *obstacles) {
          WarnUnknownMembers(o, {"at", "size", "height"}, source, where + "obstacles[].");
          FloorObstacle block;
          // value() fills in a missing member, a 1 by 1 block at the origin, but throws when the
          // member is not a list of numbers or the obstacle is not an object; the catch below
          // takes both.
          const auto at = o.value("at", std::vector<float>{0, 0}), size = o.value("size", std::vector<float>{1, 1});
          // The lengths are checked before the indexing that follows, which does no bounds check
          // of its own.
          if (at.size() != 2 || size.size() != 2) throw Engine::AssetError("an obstacle's \"at\" and \"size\" are [x, z] pairs");
          block.x = at[0], block.z = at[1], block.width = size[0], block.depth = size[1];
          block.height = Engine::Json::ReadFloat(o, "height", block.height);
          level.obstacles.push_back(block);
        }
    } catch (const std::exception& e) {
      Engine::Log::Error(source + ": " + where + " " + e.what() + "; the level takes the default set-up");
      // The members read before the failure are thrown away too, so a level is either fully as
      // listed or fully default, never a mix.
      level = LevelSetup{};
    }
    out.push_back(std::move(level));
  }
  return out;
}

GameAssets LoadGameAssets(const std::string& path) {
  Engine::ConfigAsset asset = Engine::ConfigAsset::LoadFile(path);
  GameAssets out;
  // Made before the load is checked, so the config pointer is valid even when the file cannot be
  // read; the scene builder dereferences it without a test.
  out.config = std::make_shared<GameConfig>();
  if (!asset.IsLoaded()) return out;
  WarnUnknownMembers(asset.document(),
                     {"objectDrops", "pillarMats", "ropeMats", "ropeLine", "levels", "starLines", "pillarMatPrices",
                      "ropeMatPrices"},
                     path, "");
  out.config->objectDrops = asset.Templates("objectDrops");
  out.config->pillarMats = asset.Materials("pillarMats");
  out.config->ropeMats = asset.Materials("ropeMats");
  if (asset.Has("levels")) out.config->levels = LoadLevelSetups(asset.document()["levels"], path);
  out.config->starLines = IntList(asset, "starLines", path);
  out.config->pillarMatPrices = IntList(asset, "pillarMatPrices", path);
  out.config->ropeMatPrices = IntList(asset, "ropeMatPrices", path);
  // On a missing or faulty template linePrefab stays null while the rest of the configuration is
  // still returned.
  if (asset.Has("ropeLine")) out.linePrefab = LoadLineTemplate(asset.document()["ropeLine"], path);
  else Engine::Log::Error(path + ": no \"ropeLine\" template");
  return out;
}

} // namespace Vexa
