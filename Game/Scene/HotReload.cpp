// Reading and applying the game's edited configuration files.
#include "Game/Scene/HotReload.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Framework/Controllers.h"
#include "Framework/DataController.h"
#include "Framework/Pool.h"
#include "Framework/PrefabHelper.h"
#include "Game/GameController.h"
#include "Game/Scene/GameAssets.h"
#include "Services/ServicesConfig.h"
#include "Services/ServicesController.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Vexa {

namespace {
// Makes the appliers that the config watcher runs on an edited file. Each applier reads the text,
// loads a new configuration, swaps it in where the game looks it up and returns the members that
// differ from the text it applied last. Loading and checking come before the swap, so a throw
// leaves the running configuration and the comparison text as they were.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Templates are objects in the current world, so they have to be destroyed there; letting go of
// the assets would not remove them.
void DestroyTemplates(const GameAssets& assets) {
  Engine::World& world = Engine::World::Current();
  for (const auto& drop : assets.config->objectDrops)
    if (drop) world.Destroy(drop);
  if (assets.linePrefab) world.Destroy(assets.linePrefab);
}
} // namespace

ConfigWatcher::Apply ReloadGameConfig(const std::string& path) {
  // The shared string lives on inside the returned function as the text last applied. It starts as
  // the file stands now, so the first edit is compared with that.
  auto applied = std::make_shared<std::string>(ReadText(path));
  return [applied](const std::string& at) {
    const std::string text = ReadText(at);
    GameAssets loaded = LoadGameAssets(at);
    const auto& config = *loaded.config;
    // The first shortage found is the one reported: with 16 pillar and 5 rope materials the
    // message names only the pillars.
    const char* missing = config.objectDrops.empty() ? "no drop objects"
                          : config.pillarMats.size() < 17 ? "fewer than 17 pillar materials"
                          : config.ropeMats.size() < 12   ? "fewer than 12 rope materials"
                                                          : nullptr;
    if (missing) {
      // The refused file's templates already exist in the world, so they go before the throw.
      DestroyTemplates(loaded);
      throw std::runtime_error(at + " gives " + missing);
    }
    for (const auto& drop : config.objectDrops) PrefabHelper::SetUpPrefab(drop);
    if (loaded.linePrefab) Engine::World::Current().Destroy(loaded.linePrefab); // the rope line keeps its template
    // This has to run before the Set below, after which Get would return the new configuration and
    // its fresh templates would be destroyed.
    if (const auto old = Pool::Get<GameConfig>()) {
      Engine::World& world = Engine::World::Current();
      for (const auto& drop : old->objectDrops)
        if (drop) world.Destroy(drop);
    }
    Pool::Set<GameConfig>(loaded.config);
    // The data controller holds its own pointer, which would otherwise still lead to the destroyed
    // drops.
    if (auto* data = Controllers::Get<DataController>()) data->m_GameConfig = loaded.config;
    std::vector<std::string> changed = ChangedMembers(*applied, text);
    *applied = text;
    return changed;
  };
}

ConfigWatcher::Apply ReloadServicesConfig(const std::string& path) {
  auto applied = std::make_shared<std::string>(ReadText(path));
  return [applied](const std::string& at) {
    const std::string text = ReadText(at);
    std::shared_ptr<ServicesConfig> loaded = ServicesConfig::Load(at); // throws ServicesConfigError
    // Without a hub the file is still loaded, and its text still becomes the one compared with
    // next.
    if (auto* hub = Controllers::Get<ServicesController>()) hub->config = loaded;
    std::vector<std::string> changed = ChangedMembers(*applied, text);
    *applied = text;
    return changed;
  };
}

ConfigWatcher* AddHotReload(Engine::World& world, const std::string& settingsPath, const std::string& gameConfigPath,
                            const std::string& servicesConfigPath) {
  Engine::GameObject* object = world.CreateObject("ConfigWatcher");
  world.DontDestroyOnLoad(object);
  auto* watcher = object->AddComponent<ConfigWatcher>();
  watcher->Watch(settingsPath, "settings.json", ReloadSettings());
  watcher->Watch(gameConfigPath, "GameConfig.json", ReloadGameConfig(gameConfigPath));
  watcher->Watch(servicesConfigPath, "ServicesConfig.json", ReloadServicesConfig(servicesConfigPath));
  return watcher;
}

} // namespace Vexa
