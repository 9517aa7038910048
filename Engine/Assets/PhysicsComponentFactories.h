// Template fields of the physics components (bodies, colliders, ropes and
// rope cursors), registered with the engine's built-in components.
#pragma once

namespace Engine {

// Called once, by the component registry when it registers its built-ins.
void RegisterPhysicsComponents();

} // namespace Engine
