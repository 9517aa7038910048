// Replaying a physics log: the world made with the recorded settings, then
// each call applied to the objects the replay made in place of the recorded
// ones, after checking that the log can hold it.
#include "Engine/Physics/PhysicsReplay.h"

#include "Engine/Physics/Rope.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// Run catches this exception and throws it again with the index of the call in front.
[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument(why); }

// Links a recorded handle to the one the new world gave. Slots count from 1, so slot 3 uses entry
// 2, and an empty map grows to three entries, of which the first two keep generation 0, meaning
// none live.
template <class H, class M> void Bind(std::vector<M>& map, H recorded, H replayed, const char* what) {
  if (recorded.slot == 0 || recorded.generation == 0) Refuse(std::string("a ") + what + " made without a handle");
  if (map.size() < recorded.slot) map.resize(recorded.slot);
  M& m = map[recorded.slot - 1];
  // Destroying an object resets its entry, so a generation other than 0 here means that the log
  // reuses a slot without having destroyed its object first.
  if (m.generation != 0) Refuse(std::string("a ") + what + " made in a slot still in use");
  m.generation = recorded.generation;
  m.replayed = replayed;
}
} // namespace

PhysicsReplay::PhysicsReplay(const PhysicsRecording& recording)
    : m_recording(recording), m_world(std::make_unique<PhysicsWorld>(recording.settings)) {
  // Starting b at a visits each pair of layers once, including a layer with itself. Only cleared
  // bits are applied; other pairs keep the setting of the newly made world.
  for (int a = 0; a < kPhysicsLayerCount; ++a)
    for (int b = a; b < kPhysicsLayerCount; ++b)
      if ((recording.layerMasks[a] & (1u << b)) == 0) m_world->SetLayerCollision(a, b, false);
}

void PhysicsReplay::Run() {
  const std::vector<PhysicsCall>& calls = m_recording.calls;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Turns any std::exception, whether from the checks here or from the world, into one
    // std::invalid_argument that gives the zero-based index of the call. Calls already applied are
    // not undone.
    try {
      Apply(calls[i]);
    } catch (const std::exception& e) {
      throw std::invalid_argument("physics replay: call " + std::to_string(i) + " of " +
                                  std::to_string(calls.size()) + ": " + e.what());
    }
  }
}

// The generation must match as well as the slot: after slot 4 is reused with generation 2, a call
// that names generation 1 is refused and does not reach the new body.
BodyHandle PhysicsReplay::LiveBody(const PhysicsCall& call) const {
  BodyHandle h = BodyFor(call.Body());
  if (!h) Refuse("no live body in slot " + std::to_string(call.slot));
  return h;
}

// Translates the recorded handle first and then asks the world for the rope, so the returned
// reference is to an object in the replay's world.
Rope& PhysicsReplay::LiveRope(const PhysicsCall& call) {
  Rope* rope = m_world->GetRope(RopeFor(call.RopeOf()));
  if (!rope) Refuse("no live rope in slot " + std::to_string(call.slot));
  return *rope;
}

std::span<const Collider> PhysicsReplay::Colliders(std::uint32_t first, std::uint32_t count) const {
  const std::vector<Collider>& all = m_recording.colliders;
  // Compares by subtraction because first + count could wrap in 32 bits. The first test keeps the
  // subtraction from going below zero: with 10 colliders, first 8 allows a count of up to 2, and
  // first 10 only a count of 0.
  if (first > all.size() || count > all.size() - first) Refuse("colliders outside the log");
  return {all.data() + first, count};
}

void PhysicsReplay::CreateBody(const PhysicsCall& call) {
  if (call.index >= m_recording.bodies.size()) Refuse("a body description outside the log");
  const RecordedBody& b = m_recording.bodies[call.index];
  const std::span<const Collider> colliders = Colliders(b.firstCollider, b.colliderCount);
  // m_desc still holds the previous body's values, so every recorded field has to be written here;
  // one left out would carry over from body to body. Assigning the colliders reuses the vector's
  // storage.
  m_desc.type = b.type;
  m_desc.mass = b.mass;
  m_desc.colliders.assign(colliders.begin(), colliders.end());
  m_desc.position = b.position;
  m_desc.rotation = b.rotation;
  m_desc.linearVelocity = b.linearVelocity;
  m_desc.angularVelocity = b.angularVelocity;
  m_desc.friction = b.friction;
  m_desc.bounciness = b.bounciness;
  m_desc.linearDamping = b.linearDamping;
  m_desc.angularDamping = b.angularDamping;
  m_desc.layer = b.layer;
  m_desc.continuousCollision = b.continuousCollision;
  Bind(m_bodies, call.Body(), m_world->CreateBody(m_desc), "body");
}

void PhysicsReplay::CreateRope(const PhysicsCall& call) {
  if (call.index >= m_recording.ropes.size()) Refuse("a rope description outside the log");
  Bind(m_ropes, call.RopeOf(), m_world->CreateRope(m_recording.ropes[call.index]), "rope");
}

void PhysicsReplay::Apply(const PhysicsCall& call) {
  PhysicsWorld& w = *m_world;
  switch (call.kind) {
  case PhysicsCallKind::CreateBody: CreateBody(call); return;
  case PhysicsCallKind::DestroyBody:
    w.DestroyBody(LiveBody(call));
    // LiveBody has already shown that the slot lies within the map. Resetting the entry makes
    // later calls on this handle fail and frees the slot for another CreateBody.
    m_bodies[call.slot - 1] = {};
    return;
  case PhysicsCallKind::SetPosition: w.SetPosition(LiveBody(call), call.First()); return;
  case PhysicsCallKind::SetRotation: w.SetRotation(LiveBody(call), call.Rotation()); return;
  case PhysicsCallKind::SetLinearVelocity: w.SetLinearVelocity(LiveBody(call), call.First()); return;
  case PhysicsCallKind::SetAngularVelocity: w.SetAngularVelocity(LiveBody(call), call.First()); return;
  case PhysicsCallKind::SetKinematic: w.SetKinematic(LiveBody(call), call.index != 0); return;
  case PhysicsCallKind::MoveColliders: {
    const BodyHandle body = LiveBody(call);
    // The world answers false instead of throwing here, so the refusal has to be raised by hand to
    // stop the replay.
    if (!w.MoveColliders(body, Colliders(call.index, call.count))) Refuse("colliders that do not fit the body");
    return;
  }
  case PhysicsCallKind::SetLayer: w.SetLayer(LiveBody(call), static_cast<int>(call.index)); return;
  case PhysicsCallKind::SetLayerCollision:
    // This kind keeps its second layer in `count`, which is not a count here.
    w.SetLayerCollision(static_cast<int>(call.index), static_cast<int>(call.count), call.values[0] != 0);
    return;
  case PhysicsCallKind::SetGravity: w.SetGravity(call.First()); return;
  case PhysicsCallKind::SetSubsteps: w.SetSubsteps(static_cast<int>(call.index)); return;
  case PhysicsCallKind::CreateRope: CreateRope(call); return;
  case PhysicsCallKind::DestroyRope:
    // Called only for its check; the reference is dropped because DestroyRope takes the replayed
    // handle.
    LiveRope(call);
    w.DestroyRope(RopeFor(call.RopeOf()));
    m_ropes[call.slot - 1] = {};
    return;
  case PhysicsCallKind::SetRopeAnchors: LiveRope(call).SetAnchors(call.First(), call.Second()); return;
  case PhysicsCallKind::ResetRopeToAnchors: LiveRope(call).ResetToAnchors(); return;
  case PhysicsCallKind::ChangeRopeLength: LiveRope(call).ChangeLength(call.values[0]); return;
  case PhysicsCallKind::Step: w.Step(call.values[0]); return;
  }
  // Every case above returns, so only a kind outside the enum gets here, such as one from a
  // damaged log.
  Refuse("an unknown kind of call");
}

} // namespace Engine
