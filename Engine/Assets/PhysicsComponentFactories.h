// Template fields of the physics components (bodies, colliders, ropes and
// rope cursors), registered with the component registry once.
#pragma once

namespace Engine {

// Safe to call any number of times; registers on the first call only.
void RegisterPhysicsComponents();

} // namespace Engine
