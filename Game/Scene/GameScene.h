// The game scene, built by code: the event controller root with the game and
// missions controllers and the cheat panel's game entries, the persistent
// container, the gameplay group (camera looking down at the floor, light,
// landing and contact marks, spawn point, line parent, win effects), the UI
// group (the floor rings; the HUD in the safe area: level, restart, rope
// icons, the first level's goal, Drop, countdown, the missions button; the
// verdict banner with NEXT/RETRY, the first-level hint, the missions panel;
// the layout that fits the window's shape) and the developer modules root
// (cheat panel, frame-rate overlay, log viewer).
#pragma once
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vexa {

struct SceneLayout {
  static constexpr int kFloorLayer = 8;
  static constexpr int kLineLayer = 9;
  static constexpr int kDropLayer = 10;
  static constexpr std::uint32_t kFloorMask = 1u << kFloorLayer;
  // The floor's walkable top, y = 0, spans x in [-kFloorHalfX, kFloorHalfX]
  // and z in [kFloorMinZ, kFloorMaxZ].
  static constexpr float kFloorHalfX = 5.0f;
  static constexpr float kFloorMinZ = -5.0f;
  static constexpr float kFloorMaxZ = 6.0f;
  static constexpr Engine::Vec3 kSpawnPoint{0.0f, 5.5f, 0.0f};
  static constexpr Engine::Vec3 kCameraPosition{0.0f, 14.0f, -9.5f};
  static constexpr Engine::Vec3 kCameraEuler{55.0f, 0.0f, 0.0f};
};

struct GameConfig;

// Adds the persistent controllers under the static container's controllers
// parent (and whatever goes with them) while the scene is built.
using PersistentControllers = std::function<void(Engine::Transform& controllers, std::shared_ptr<GameConfig> config)>;

// The scene entry; it loads the configuration asset at `configPath` each
// time the scene is built and publishes it in Pool as GameConfig.
Engine::SceneEntry GameScene(std::string configPath, PersistentControllers addPersistent = {});

} // namespace Vexa
