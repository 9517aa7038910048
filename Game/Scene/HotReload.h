// Hot reload for the rope game (vexa-game --watch): a persistent watcher of
// settings.json, GameConfig.json and ServicesConfig.json. A new GameConfig
// replaces the drop objects and materials, which the next attempt of a level
// uses; a new ServicesConfig replaces the hub's configuration (its ad and
// analytics switches apply at their next use); settings apply where they are
// read. A file that does not load keeps the old values.
#pragma once
#include "Framework/ConfigWatcher.h"

#include <string>

namespace Engine {
class World;
}

namespace Vexa {

// Applies the GameConfig asset at `path`; refuses one that lacks drop objects
// or enough materials (what the loader could not read is logged above).
ConfigWatcher::Apply ReloadGameConfig(const std::string& path);
// Replaces the services hub's configuration (when a hub is registered).
ConfigWatcher::Apply ReloadServicesConfig(const std::string& path);

// A watcher object, kept across scene loads, for the three files.
ConfigWatcher* AddHotReload(Engine::World& world, const std::string& settingsPath, const std::string& gameConfigPath,
                            const std::string& servicesConfigPath);

} // namespace Vexa
