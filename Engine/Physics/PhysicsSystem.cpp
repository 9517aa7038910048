// Scene-to-physics coupling: body building from components, pose syncing,
// stepping, ropes and collision-start delivery.
#include "Engine/Physics/PhysicsSystem.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/RopeComponent.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Each PhysicsSystem puts itself here when made and restores the one before it when destroyed, so
// nested systems must go in the reverse order of their making.
PhysicsSystem* g_current = nullptr;

// A disabled or inactive Rigidbody counts as none: its colliders then join the body of the nearest
// active one above, or become static.
Rigidbody* ActiveRigidbody(const GameObject& go) {
  auto* rb = go.GetComponent<Rigidbody>();
  return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

// The object whose body a collider on `go` belongs to.
GameObject& BodyKey(GameObject& go) {
  // The walk starts at `go` itself, so the nearest active Rigidbody wins.
  for (Transform* t = &go.transform(); t; t = t->parent())
    if (ActiveRigidbody(t->gameObject())) return t->gameObject();
  // No active Rigidbody here or above: the object is the key of its own static body.
  return go;
}

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// `shape` of a collider on `holder`, placed in the frame of `key`.
Collider PlaceInBody(Collider shape, const Transform& holder, const Transform& key) {
  // The shape takes on the holder's world scale here. Absolute values keep a mirrored object's
  // sizes positive: a 1x1x1 box under scale (-2, 1, 1) becomes 2x1x1.
  const Vec3 s = holder.lossyScale();
  shape.size = Scale(shape.size, Vec3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  switch (shape.type) {
  // A sphere must stay round, so the largest axis decides: radius 0.5 under scale (1, 3, 2)
  // becomes 1.5.
  case ColliderType::Sphere: shape.radius *= std::max(MaxAbs(s.x, s.y), std::fabs(s.z)); break;
  case ColliderType::Capsule:
  case ColliderType::Cylinder:
    shape.radius *= MaxAbs(s.x, s.z);
    shape.height *= std::fabs(s.y);
    break;
  default: break;
  }
  // The centre goes to world space and back through the key's position and rotation only. A body
  // has no scale, so the key's scale stays in the result: a centre 1 unit out on a key scaled by 2
  // ends up 2 units out.
  const Vec3 worldCenter = holder.TransformPoint(shape.center);
  const Quat keyInverse = Inverse(key.rotation());
  shape.center = keyInverse * (worldCenter - key.position());
  shape.rotation = keyInverse * holder.rotation() * shape.rotation;
  return shape;
}

// Depth first, appending to `out`. Friction and bounciness come from the first collider found;
// with none found, the caller's values stay. `out` must be empty at the outermost call, since that
// is how the first one is recognised.
void GatherColliders(GameObject& go, GameObject& key, bool descend, std::vector<Collider>& out, float& friction,
                     float& bounciness) {
  if (!go.activeInHierarchy() || go.IsDestroyRequested()) return;
  for (auto& c : go.Components()) {
    auto* col = dynamic_cast<ColliderComponent*>(c.get());
    if (!col || !col->IsActiveAndEnabled()) continue;
    if (out.empty()) {
      friction = col->friction;
      bounciness = col->bounciness;
    }
    out.push_back(PlaceInBody(col->Shape(), go.transform(), key.transform()));
  }
  if (!descend) return;
  for (int i = 0; i < go.transform().childCount(); ++i) {
    GameObject& child = go.transform().GetChild(i).gameObject();
    // A child with its own active Rigidbody is a separate body, so its whole subtree is left out.
    if (!ActiveRigidbody(child)) GatherColliders(child, key, true, out, friction, bounciness);
  }
}

} // namespace

PhysicsSystem::PhysicsSystem() : m_world(std::make_unique<PhysicsWorld>()), m_previous(g_current) {
  g_current = this;
  m_bodies.reserve(64);
  m_dirty.reserve(64);
  m_ropes.reserve(16);
  m_events.reserve(64);
  m_placed.reserve(16);
}

PhysicsSystem::~PhysicsSystem() {
  // Components may outlive the system, so their handles into the world about to be destroyed are
  // cleared.
  for (auto& ref : m_ropes)
    if (RopeComponent* r = ref.Get()) r->m_rope = {};
  for (auto& b : m_bodies)
    if (Rigidbody* rb = b.rigidbody.Get()) rb->m_body = {};
  g_current = m_previous;
}

PhysicsSystem* PhysicsSystem::Current() { return g_current; }

void PhysicsSystem::MarkDirty(GameObject& object) { m_dirty.emplace_back(&object); }

void PhysicsSystem::MoveColliders(GameObject& object) {
  GameObject& key = BodyKey(object);
  BodyRecord* record = Find(key);
  if (!record) { // not built yet
    MarkDirty(object);
    return;
  }
  m_placed.clear();
  float friction = 0, bounciness = 0;
  // Only a Rigidbody's body takes in colliders from below; a static body holds just its own
  // object's.
  GatherColliders(key, key, record->rigidbody.Get() != nullptr, m_placed, friction, bounciness);
  // The world refuses dynamic bodies and changed shapes, for example; those are rebuilt at the
  // next Sync.
  if (!m_world->MoveColliders(record->body, m_placed)) MarkDirty(object);
}

PhysicsSystem::BodyRecord* PhysicsSystem::Find(const GameObject& key) {
  for (auto& b : m_bodies)
    if (b.owner.Get() == &key) return &b;
  return nullptr;
}

void PhysicsSystem::RemoveBody(GameObject& key) {
  for (std::size_t i = 0; i < m_bodies.size(); ++i) {
    if (m_bodies[i].owner.GetUnchecked() != &key) continue;
    m_world->DestroyBody(m_bodies[i].body);
    if (Rigidbody* rb = m_bodies[i].rigidbody.Get()) rb->m_body = {};
    m_bodies.erase(m_bodies.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void PhysicsSystem::Rebuild(GameObject& key) {
  Rigidbody* rb = ActiveRigidbody(key);
  if (BodyRecord* old = Find(key)) {
    // Saves the old body's velocities in the Rigidbody, from where the new description reads them,
    // so a rebuild does not stop a moving body. This has to come before RemoveBody destroys the
    // old one.
    if (rb && old->rigidbody.Get() == rb && m_world->IsValid(old->body)) {
      rb->m_velocity = m_world->GetLinearVelocity(old->body);
      rb->m_angularVelocity = m_world->GetAngularVelocity(old->body);
    }
  }
  RemoveBody(key);
  if (key.IsDestroyRequested() || !key.activeInHierarchy()) return;

  BodyDesc desc;
  float friction = desc.friction, bounciness = desc.bounciness;
  GatherColliders(key, key, rb != nullptr, desc.colliders, friction, bounciness);
  // A Rigidbody without colliders still gets a body; a plain object without them does not.
  if (desc.colliders.empty() && !rb) return;
  desc.friction = friction;
  desc.bounciness = bounciness;
  desc.position = key.transform().position();
  desc.rotation = key.transform().rotation();
  desc.layer = key.GetLayer();
  // Comes back through GetUserData as the GameObject in collision delivery and ray casts.
  desc.userData = &key;
  if (rb) {
    desc.type = rb->m_kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    // CreateBody throws for a moving body without a positive mass.
    desc.mass = rb->mass > 0 ? rb->mass : 1.0f;
    desc.linearDamping = rb->drag;
    desc.angularDamping = rb->angularDrag;
    desc.continuousCollision = rb->continuousCollision;
    desc.linearVelocity = rb->m_velocity;
    desc.angularVelocity = rb->m_angularVelocity;
  } else {
    desc.type = BodyType::Static;
  }
  BodyRecord record;
  record.owner = &key;
  record.rigidbody = rb;
  try {
    record.body = m_world->CreateBody(desc);
  } catch (const std::exception& e) {
    // No record is kept, so the object stays without a body until it is marked dirty again.
    Log::Error(std::string("Physics body of '") + key.GetName() + "' could not be made: " + e.what(), &key);
    return;
  }
  // Matching the pose just given to the body keeps PushPoses from teleporting it straight away.
  record.lastPosition = desc.position;
  record.lastRotation = desc.rotation;
  if (rb) rb->m_body = record.body;
  m_bodies.push_back(std::move(record));
}

void PhysicsSystem::Sync() {
  // Bodies whose owner is gone, and dynamic ones whose Rigidbody is (the
  // object is rebuilt as it is now).
  for (std::size_t i = m_bodies.size(); i-- > 0;) {
    // Walking backwards lets the erase below shift only records already visited.
    BodyRecord& b = m_bodies[i];
    const bool ownerGone = !b.owner || b.owner->IsDestroyRequested();
    // An empty reference that still has a token once named a Rigidbody, now destroyed; a static
    // body's never had one, and its record stays.
    if (!ownerGone && (b.rigidbody || !b.rigidbody.Token())) continue;
    if (!ownerGone) m_dirty.push_back(b.owner);
    m_world->DestroyBody(b.body);
    m_bodies.erase(m_bodies.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!m_dirty.empty()) {
    // Taken out first, so anything marked during the rebuilds waits for the next sync instead of
    // growing the list being walked.
    auto dirty = std::move(m_dirty);
    m_dirty.clear();
    for (auto& ref : dirty) {
      GameObject* go = ref.Get();
      if (!go) continue;
      GameObject& key = BodyKey(*go);
      // The object now belongs to a body above it. A body left from when it was its own key would
      // duplicate its colliders.
      if (&key != go) RemoveBody(*go);
      Rebuild(key);
    }
    // The move gave the old buffer away.
    if (m_dirty.capacity() < 64) m_dirty.reserve(64);
  }
  PushPoses();
}

void PhysicsSystem::PushPoses() {
  for (auto& b : m_bodies) {
    const Transform& t = b.owner->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    // Unchanged since the last push or pull. Without this test, dynamic bodies would be teleported
    // to their own pose before every step.
    if (p == b.lastPosition && q == b.lastRotation) continue;
    m_world->SetPosition(b.body, p);
    m_world->SetRotation(b.body, q);
    b.lastPosition = p;
    b.lastRotation = q;
  }
}

void PhysicsSystem::PullPoses() {
  for (auto& b : m_bodies) {
    Rigidbody* rb = b.rigidbody.Get();
    // Static and kinematic bodies follow their transforms, never the other way round.
    if (!rb || rb->m_kinematic) continue;
    Transform& t = b.owner->transform();
    t.SetPosition(m_world->GetPosition(b.body));
    t.SetRotation(m_world->GetRotation(b.body));
    // Read back from the transform, not the body: PushPoses compares exactly, and any rounding in
    // the transform would look like a move by the scene.
    b.lastPosition = t.position();
    b.lastRotation = t.rotation();
  }
}

void PhysicsSystem::FeedRopes() {
  for (auto& ref : m_ropes) {
    RopeComponent* r = ref.Get();
    if (!r || !r->startAnchor || !r->endAnchor) continue;
    const Vec3 a = r->startAnchor->position(), b = r->endAnchor->position();
    // A rope is made at the first step that finds both anchors set; a failed attempt is logged and
    // repeated at the next step.
    if (!r->m_rope) {
      RopeDesc desc = r->settings;
      desc.start = a;
      desc.end = b;
      // A negative length makes the rope start at the distance between its anchors.
      desc.restLength = r->m_pendingRestLength;
      try {
        r->m_rope = m_world->CreateRope(desc);
      } catch (const std::exception& e) {
        Log::Error(std::string("Rope could not be made: ") + e.what(), r);
        continue;
      }
    }
    if (Rope* rope = m_world->GetRope(r->m_rope)) rope->SetAnchors(a, b);
  }
}

void PhysicsSystem::AddRope(RopeComponent& rope) {
  if (std::find(m_ropes.begin(), m_ropes.end(), Ref<RopeComponent>(&rope)) == m_ropes.end()) m_ropes.emplace_back(&rope);
}

void PhysicsSystem::RemoveRope(RopeComponent& rope) {
  // Out with it, and with any entry whose component is gone.
  m_ropes.erase(std::remove_if(m_ropes.begin(), m_ropes.end(),
                               [&](const Ref<RopeComponent>& r) { return !r || r.Get() == &rope; }),
                m_ropes.end());
  if (rope.m_rope) m_world->DestroyRope(rope.m_rope);
  rope.m_rope = {};
}

// The order matters: the step must see the scene as it is now, and collision handlers must find
// the transforms already moved.
void PhysicsSystem::FixedStep(float fixedDelta) {
  Sync();
  FeedRopes();
  m_world->Step(fixedDelta);
  PullPoses();
  DeliverCollisions();
}

void PhysicsSystem::DeliverCollisions() {
  auto starts = m_world->CollisionStarts();
  // Copied because handlers run game code that may change the world while the list is walked.
  m_events.assign(starts.begin(), starts.end());
  for (const CollisionEvent& e : m_events) {
    auto* a = static_cast<GameObject*>(m_world->GetUserData(e.a));
    auto* b = static_cast<GameObject*>(m_world->GetUserData(e.b));
    if (!a || !b) continue;
    // A handler may destroy either object, so both are held by reference and checked again before
    // each delivery.
    Ref<GameObject> refA(a), refB(b);
    auto deliver = [&](Ref<GameObject>& self, Ref<GameObject>& other, Vec3 normal) {
      GameObject* go = self.Get();
      if (!go || go->IsDestroyRequested()) return;
      Collision collision{other, e.point, normal, {}};
      // The size is read anew each round, since a handler may add or remove components.
      for (std::size_t i = 0; i < go->Components().size(); ++i) {
        Component& c = *go->Components()[i];
        if (c.IsActiveAndEnabled()) CallGuarded(&c, [&] { c.OnCollisionEnter(collision); });
      }
    };
    deliver(refA, refB, e.normal);
    // The event's normal points from b towards a; flipped, it points towards the receiver here
    // too.
    deliver(refB, refA, -e.normal);
  }
}

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, SceneRaycastHit& hit, float maxDistance,
                            std::uint32_t layerMask) {
  // Lets the ray see objects moved, added or removed since the last step.
  Sync();
  auto found = m_world->Raycast(origin, direction, maxDistance, layerMask);
  // On a miss `hit` is left untouched.
  if (!found) return false;
  hit.point = found->point;
  hit.normal = found->normal;
  hit.distance = found->distance;
  hit.gameObject = Ref<GameObject>(static_cast<GameObject*>(m_world->GetUserData(found->body)));
  return true;
}

namespace Physics {
bool Raycast(Vec3 origin, Vec3 direction, SceneRaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  PhysicsSystem* system = PhysicsSystem::Current();
  // With no current system this is simply a miss.
  return system && system->Raycast(origin, direction, hit, maxDistance, layerMask);
}
} // namespace Physics

} // namespace Engine
