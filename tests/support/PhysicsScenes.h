// Small scene pieces the physics tests share: a floor whose top is at y = 0,
// bodies of one collider, and ropes laid between two anchors.
#pragma once
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rope.h"

namespace VexaTest {

// A static floor, either a 20 m box or an infinite plane.
Engine::BodyHandle AddFloor(Engine::PhysicsWorld& world, bool plane = false, int layer = 0);

Engine::BodyDesc DynamicBody(Engine::Collider collider, float mass, Engine::Vec3 position);

Engine::RopeHandle AddRope(Engine::PhysicsWorld& world, Engine::Vec3 start, Engine::Vec3 end);

} // namespace VexaTest
