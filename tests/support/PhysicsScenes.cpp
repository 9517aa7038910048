// Shared physics test scene pieces.
#include "support/PhysicsScenes.h"

namespace VexaTest {

using namespace Engine;

// Each helper fills in a description struct and returns either that description or the handle the
// world gives for it; fields it does not set keep their defaults.
BodyHandle AddFloor(PhysicsWorld& world, bool plane, int layer) {
  BodyDesc floor;
  floor.type = BodyType::Static;
  floor.layer = layer;
  if (plane) {
    floor.colliders = {Collider::Plane()};
  } else {
    floor.colliders = {Collider::Box({20, 1, 20})};
    // A box 1 high centred at y = -0.5 spans -1 to 0, so its top matches the plane's height.
    floor.position = {0, -0.5f, 0};
  }
  return world.CreateBody(floor);
}

BodyDesc DynamicBody(Collider collider, float mass, Vec3 position) {
  BodyDesc d;
  d.mass = mass;
  d.colliders = {collider};
  d.position = position;
  return d;
}

RopeHandle AddRope(PhysicsWorld& world, Vec3 start, Vec3 end) {
  RopeDesc rope;
  rope.start = start;
  rope.end = end;
  return world.CreateRope(rope);
}

} // namespace VexaTest
