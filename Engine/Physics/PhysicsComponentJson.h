// Template fields of the physics components (registered with the built-ins).
#pragma once

namespace Engine {
void RegisterPhysicsComponents();
}
