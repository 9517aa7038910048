// The physics world over the rigid-body library: body records behind
// handles, the layer filter (pairs of static or kinematic bodies never meet),
// fixed steps split into substeps with the ropes in between, touch tracking
// for collision starts, and ray casts against layer masks.
#include "Engine/Physics/PhysicsWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/CollisionTracker.h"
#include "Engine/Physics/Rope.h"
#include "Engine/Physics/detail/BulletConvert.h"
#include "Engine/Physics/detail/ColliderShapes.h"
#include "Engine/Physics/detail/RopeSolver.h"
#include "Engine/Physics/detail/SlotPool.h"
#include "Engine/Physics/detail/ValueChecks.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Contact points closer than this count as touching for collision starts.
constexpr btScalar kTouchDistance = 0.001f;
// Raycast accepts an infinite maxDistance, but the library needs a finite end point: a direction
// part of 0 times infinity would be NaN. Longer reaches are cut to this length.
constexpr float kLongestRay = 1.0e5f;

using detail::Finite;
using detail::NonNegative;
using detail::Positive;
bool ValidLayer(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }

// Friction and bounciness of a contact: the mean of both bodies' values.
btScalar MeanFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // The library's own default multiplies the two values. With the mean, 0.2 against 0.6 gives 0.4
  // instead of 0.12.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar MeanRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  // A bouncy body keeps half its bounce on a dead surface: 1 and 0 give 0.5, where a product would
  // give 0.
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Pairs meet when their layers collide and at least one of them is dynamic.
struct LayerFilter final : btOverlapFilterCallback {
  // The broadphase asks this when it forms a pair, not on each step, so a pair that already exists
  // keeps its old answer until one of its bodies is added again. Both directions must agree: each
  // body's layer bit has to be in the other's mask.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
      return false;
    // The cast holds because every proxy here comes from addRigidBody, which stores the collision
    // object as the client object.
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
  }
};

struct MaskedRay final : btCollisionWorld::ClosestRayResultCallback {
  MaskedRay(const btVector3& from, const btVector3& to, std::uint32_t mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}
  // Replaces the base class's group and mask test, so the layer collision table plays no part in
  // ray casts. A body on layer 3 has group 8 and is hit when the mask has that bit. The cast to
  // unsigned keeps layer 31, whose group is negative as an int, working like the others.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
  }
  std::uint32_t layerMask;
};

// The world and the body keep plain pointers into this record (the body itself and shape.root), so
// a record must leave the world before it is freed.
struct BodyRecord {
  std::unique_ptr<btRigidBody> body;
  BodyShape shape;
  // The library's pose is the body's own pose times this offset, and its inverse leads back. With
  // the centre of mass at (0, 1, 0), an unrotated body at (5, 0, 0) is held by the library at (5,
  // 1, 0).
  btTransform comOffset; // centre-of-mass frame within the body's own frame
  BodyType type;
  // Kept for kinematic bodies too, whose mass in the library is 0, so that SetKinematic can give
  // it back on release.
  float mass;
  int layer;
  void* userData;
};

} // namespace

struct PhysicsWorld::Impl {
  explicit Impl(const WorldSettings& s) : settings(s) {
    // Several contact points per touching pair from the first frame, so flat
    // faces land flat instead of tipping on a single point.
    config.setConvexConvexMultipointIterations();
    config.setPlaneConvexMultipointIterations();
    // A ball touches in one point; extra perturbed points would make it spin.
    for (int other : {BOX_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
      // The dispatcher looks algorithms up by the ordered pair of shape types, so each pair is
      // registered both ways round.
      dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, other, &singlePointPairs);
      dispatcher.registerCollisionCreateFunc(other, SPHERE_SHAPE_PROXYTYPE, &singlePointPairs);
    }
    // These callbacks are globals of the library, shared by all worlds in the process. The
    // function-local static sets them once, when the first world is built.
    static const bool meanCombine = [] {
      gCalculateCombinedFrictionCallback = MeanFriction;
      gCalculateCombinedRestitutionCallback = MeanRestitution;
      return true;
    }();
    (void)meanCombine;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(s.gravity));
    // Penetration is pushed out without adding velocity, so resting and
    // landing bodies never pop up (substeps are short: a velocity fix of the
    // same depth would be large).
    world.getSolverInfo().m_splitImpulse = true;
    // With a threshold of 0 the split applies to overlaps of any depth, not just to deep ones.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Step divides by this count, so it must be at least 1.
    settings.substeps = std::clamp(s.substeps, 1, 100);
    std::fill(std::begin(layerMasks), std::end(layerMasks), kAllLayers);
  }
  ~Impl() {
    // Members are destroyed in reverse order, so the body pool goes before the world. Without this
    // the world's destructor would walk over freed bodies.
    bodies.ForEach([&](BodyRecord& r) { world.removeRigidBody(r.body.get()); });
  }

  // Logs when the handle is dead and returns null, which each caller must check. DestroyBody and
  // IsValid ask the pool directly, because a dead handle is a normal case there.
  BodyRecord* Find(BodyHandle h, const char* what) const {
    BodyRecord* r = bodies.Get(h);
    if (!r) Log::Error(std::string("PhysicsWorld.") + what + ": no body for this handle");
    return r;
  }

  void AddToWorld(BodyRecord& r) {
    // The group is the single bit of the body's layer. The mask is copied into the proxy, so a
    // later change to layerMasks reaches the body only through Readd.
    world.addRigidBody(r.body.get(), static_cast<int>(1u << r.layer), static_cast<int>(layerMasks[r.layer]));
    // Bodies that can move stay awake for good, so a new pose, velocity or gravity acts without a
    // separate wake-up call.
    if (r.type != BodyType::Static) r.body->forceActivationState(DISABLE_DEACTIVATION);
  }

  // Re-entering the world makes the broadphase filter the body's pairs anew.
  void Readd(BodyRecord& r) {
    world.removeRigidBody(r.body.get());
    AddToWorld(r);
  }

  // Flat pointer lists for the rope solver, rebuilt only after something was created or destroyed.
  // Every such change must set denseDirty, or the next Step would hand out pointers to freed
  // bodies or ropes.
  void RefreshDense() {
    if (!denseDirty) return;
    denseBodies.clear();
    bodies.ForEach([&](BodyRecord& r) { denseBodies.push_back(r.body.get()); });
    denseRopes.clear();
    ropes.ForEach([&](Rope& r) { denseRopes.push_back(&r); });
    denseDirty = false;
  }

  // CreateBody stores the slot minus one as the user index, so the body in slot 5 is looked up as
  // 4.
  BodyHandle HandleOf(const btCollisionObject* o) const {
    return bodies.HandleAt(static_cast<std::uint32_t>(o->getUserIndex()));
  }

  // Pairs touch when the solver pushed them apart or they overlap.
  void CollectTouches() {
    // Runs after each substep, so a touch that begins and ends within one Step is still seen.
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(i);
      const btManifoldPoint* touching = nullptr;
      for (int k = 0; k < pm->getNumContacts(); ++k) {
        const btManifoldPoint& p = pm->getContactPoint(k);
        // The impulse test catches contacts the solver has already pushed beyond the touch
        // distance. Among touching points the smallest distance wins, and overlap is negative: of
        // 0.0005 and -0.002 the second is reported.
        bool touches = p.getAppliedImpulse() > 0 || p.getDistance() <= kTouchDistance;
        if (touches && (!touching || p.getDistance() < touching->getDistance())) touching = &p;
      }
      if (!touching) continue;
      // The contact has one position on each surface; the event gets the point halfway between
      // them.
      Vec3 point = ToVec3((touching->getPositionWorldOnA() + touching->getPositionWorldOnB()) * 0.5f);
      // The library's normal points from the second body to the first.
      tracker.Touch(HandleOf(pm->getBody0()), HandleOf(pm->getBody1()), point, ToVec3(touching->m_normalWorldOnB));
    }
  }

  WorldSettings settings;
  btGjkEpaPenetrationDepthSolver penetrationSolver;
  btConvexConvexAlgorithm::CreateFunc singlePointPairs{&penetrationSolver};
  // The order of these members matters: the dispatcher reads the configuration while it is
  // constructed, and the world is built from the dispatcher, broadphase, solver and configuration
  // above it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;
  // Bit b of entry a tells whether layers a and b collide. SetLayerCollision writes both entries,
  // so the table stays symmetric.
  std::uint32_t layerMasks[kPhysicsLayerCount];
  SlotPool<BodyRecord, BodyTag> bodies;
  SlotPool<Rope, RopeTag> ropes;
  std::vector<btRigidBody*> denseBodies;
  std::vector<Rope*> denseRopes;
  bool denseDirty = true;
  bool used = false; // a body, rope or step came: too late to start recording
  bool recording = false;
  PhysicsRecording log;
  // CreateBody, DestroyBody and SetKinematic must keep this exact, since Step skips the simulation
  // when it is 0 and there are no ropes.
  int dynamicBodies = 0; // nothing moves by itself without them or a rope
  RopeSolver ropeSolver;
  CollisionTracker tracker;
};

PhysicsWorld::PhysicsWorld(const WorldSettings& settings) : m(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

// --- bodies ---------------------------------------------------------------------

BodyHandle PhysicsWorld::CreateBody(const BodyDesc& d) {
  // Bad input throws here, while the setters log and return. The checks come before the body
  // enters the pool or the world, so a throw leaves both unchanged.
  if (!ValidLayer(d.layer)) throw std::invalid_argument("body layer must be 0..31");
  if (d.type != BodyType::Static && !Positive(d.mass))
    throw std::invalid_argument("a moving body needs a positive mass");
  if (!Finite(d.position) || !Finite(d.rotation) || !Finite(d.linearVelocity) || !Finite(d.angularVelocity) ||
      !NonNegative(d.friction) || !NonNegative(d.bounciness) || !NonNegative(d.linearDamping) ||
      !NonNegative(d.angularDamping))
    throw std::invalid_argument("body values must be finite (friction, bounciness, damping not negative)");

  auto r = std::make_unique<BodyRecord>();
  r->shape = BuildBodyShape(d.colliders, d.type, d.mass);
  r->comOffset = ToBt(r->shape.comPosition, r->shape.comRotation);
  r->type = d.type;
  r->mass = d.mass;
  r->layer = d.layer;
  r->userData = d.userData;

  bool dynamic = d.type == BodyType::Dynamic;
  // The library takes zero mass to mean a body that forces cannot move, so kinematic bodies get 0
  // as well. There is no motion state: poses are read from and written to the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(dynamic ? d.mass : 0.0f, nullptr, r->shape.root.get(),
                                                dynamic ? ToBt(r->shape.localInertia) : btVector3(0, 0, 0));
  info.m_startWorldTransform = ToBt(d.position, Normalized(d.rotation)) * r->comOffset;
  info.m_friction = d.friction;
  info.m_restitution = d.bounciness;
  // Damping is a fraction of velocity lost, so anything above 1 counts as 1.
  info.m_linearDamping = std::min(d.linearDamping, 1.0f);
  info.m_angularDamping = std::min(d.angularDamping, 1.0f);
  r->body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *r->body;
  // Zero mass made the library flag the body as static; that flag has to go before the kinematic
  // one takes its place.
  if (d.type == BodyType::Kinematic)
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  if (dynamic) {
    body.setLinearVelocity(ToBt(d.linearVelocity));
    body.setAngularVelocity(ToBt(d.angularVelocity));
  }
  // Sweeping starts when the body moves further in one substep than the threshold. A smallest half
  // extent of 0.2 gives a threshold of 0.1 and a swept sphere of radius 0.16, which stays inside
  // the shape.
  if (d.continuousCollision && r->shape.smallestHalfExtent > 0) {
    body.setCcdMotionThreshold(r->shape.smallestHalfExtent * 0.5f);
    body.setCcdSweptSphereRadius(r->shape.smallestHalfExtent * 0.8f);
  }

  // Taken before the pointer is moved into the pool; the record itself stays where it is on the
  // heap.
  BodyRecord& rec = *r;
  // Contacts act once bodies touch, so bounciness works on the first impact.
  // Bodies with continuous collision keep their contacts ahead of impact.
  if (!d.continuousCollision) body.setContactProcessingThreshold(0);
  BodyHandle h = m->bodies.Add(std::move(r));
  if (d.type == BodyType::Dynamic) ++m->dynamicBodies;
  body.setUserIndex(static_cast<int>(h.slot - 1));
  m->AddToWorld(rec);
  m->denseDirty = true;
  m->used = true;
  // Noted last, as the handle is needed, so a creation that threw is not in the recording.
  if (m->recording) m->log.NoteCreateBody(h, d);
  return h;
}

void PhysicsWorld::DestroyBody(BodyHandle h) {
  // A dead or null handle is ignored quietly, so destroying twice does no harm.
  BodyRecord* r = m->bodies.Get(h);
  if (!r) return;
  if (m->recording) m->log.Note(PhysicsCallKind::DestroyBody, h);
  if (r->type == BodyType::Dynamic) --m->dynamicBodies;
  // Must come before the pool removal, which frees the body the world still points to.
  m->world.removeRigidBody(r->body.get());
  m->bodies.Remove(h);
  m->denseDirty = true;
}

bool PhysicsWorld::IsValid(BodyHandle h) const { return m->bodies.Get(h) != nullptr; }
std::size_t PhysicsWorld::BodyCount() const { return m->bodies.Count(); }

Vec3 PhysicsWorld::GetPosition(BodyHandle h) const {
  BodyRecord* r = m->Find(h, "GetPosition");
  // A dead handle is logged and gives a default position, which the caller cannot tell from a real
  // one; IsValid can.
  return r ? ToVec3((r->body->getWorldTransform() * r->comOffset.inverse()).getOrigin()) : Vec3{};
}

Quat PhysicsWorld::GetRotation(BodyHandle h) const {
  BodyRecord* r = m->Find(h, "GetRotation");
  return r ? ToQuat((r->body->getWorldTransform() * r->comOffset.inverse()).getRotation()) : Quat{};
}

namespace {
// Takes the body's own pose and stores the centre-of-mass pose. Both transforms are set alike, so
// the library sees a jump and derives no velocity from it. The bounds are refreshed at once so
// that a ray cast before the next step finds the body in its new place.
void PlaceBody(btDiscreteDynamicsWorld& world, BodyRecord& r, const btTransform& own) {
  btTransform pose = own * r.comOffset;
  r.body->setWorldTransform(pose);
  r.body->setInterpolationWorldTransform(pose);
  world.updateSingleAabb(r.body.get());
}
} // namespace

void PhysicsWorld::SetPosition(BodyHandle h, Vec3 position) {
  BodyRecord* r = m->Find(h, "SetPosition");
  if (!r) return;
  if (!Finite(position)) {
    Log::Error("PhysicsWorld.SetPosition: position is not finite");
    return;
  }
  if (m->recording) m->log.Note(PhysicsCallKind::SetPosition, h).WithValues(position);
  // Goes back to the body's own frame first, so that `position` means the body's origin and not
  // its centre of mass. Rotation and velocities are kept.
  btTransform own = r->body->getWorldTransform() * r->comOffset.inverse();
  own.setOrigin(ToBt(position));
  PlaceBody(m->world, *r, own);
}

void PhysicsWorld::SetRotation(BodyHandle h, Quat rotation) {
  BodyRecord* r = m->Find(h, "SetRotation");
  if (!r) return;
  if (!Finite(rotation)) {
    Log::Error("PhysicsWorld.SetRotation: rotation is not finite");
    return;
  }
  if (m->recording) m->log.Note(PhysicsCallKind::SetRotation, h).WithValues(rotation);
  // The turn is about the body's own origin, so the centre of mass may move: with it at (0, 1, 0)
  // and the origin at zero, a quarter turn about Z carries it to (-1, 0, 0).
  btTransform own = r->body->getWorldTransform() * r->comOffset.inverse();
  own.setRotation(ToBt(Normalized(rotation)));
  PlaceBody(m->world, *r, own);
}

Vec3 PhysicsWorld::GetLinearVelocity(BodyHandle h) const {
  BodyRecord* r = m->Find(h, "GetLinearVelocity");
  // This is the velocity of the centre of mass; on a spinning body the origin may move
  // differently.
  return r ? ToVec3(r->body->getLinearVelocity()) : Vec3{};
}

Vec3 PhysicsWorld::GetAngularVelocity(BodyHandle h) const {
  BodyRecord* r = m->Find(h, "GetAngularVelocity");
  return r ? ToVec3(r->body->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::SetLinearVelocity(BodyHandle h, Vec3 v) {
  BodyRecord* r = m->Find(h, "SetLinearVelocity");
  // Static and kinematic bodies ignore the call without a log entry, and it is not recorded.
  if (!r || r->type != BodyType::Dynamic) return;
  if (!Finite(v)) {
    Log::Error("PhysicsWorld.SetLinearVelocity: velocity is not finite");
    return;
  }
  if (m->recording) m->log.Note(PhysicsCallKind::SetLinearVelocity, h).WithValues(v);
  r->body->setLinearVelocity(ToBt(v));
}

void PhysicsWorld::SetAngularVelocity(BodyHandle h, Vec3 v) {
  BodyRecord* r = m->Find(h, "SetAngularVelocity");
  if (!r || r->type != BodyType::Dynamic) return;
  if (!Finite(v)) {
    Log::Error("PhysicsWorld.SetAngularVelocity: velocity is not finite");
    return;
  }
  if (m->recording) m->log.Note(PhysicsCallKind::SetAngularVelocity, h).WithValues(v);
  r->body->setAngularVelocity(ToBt(v));
}

BodyType PhysicsWorld::GetType(BodyHandle h) const {
  BodyRecord* r = m->Find(h, "GetType");
  return r ? r->type : BodyType::Static;
}

// A dead handle reads as static in GetType, so the answer here is false.
bool PhysicsWorld::IsKinematic(BodyHandle h) const { return GetType(h) == BodyType::Kinematic; }

void PhysicsWorld::SetKinematic(BodyHandle h, bool kinematic) {
  BodyRecord* r = m->Find(h, "SetKinematic");
  if (!r) return;
  if (r->type == BodyType::Static) {
    Log::Error("PhysicsWorld.SetKinematic: a static body cannot become kinematic or dynamic");
    return;
  }
  BodyType wanted = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
  if (r->type == wanted) return;
  if (m->recording) m->log.Note(PhysicsCallKind::SetKinematic, h).WithIndex(kinematic ? 1 : 0);
  btRigidBody& body = *r->body;
  // The body is out of the world while its mass and flags change, because adding it is what sets
  // its gravity and filters its pairs according to them.
  m->world.removeRigidBody(&body);
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    body.setMassProps(r->mass, ToBt(r->shape.localInertia));
  }
  // Written after setMassProps, which itself marks a body of zero mass as static and would
  // otherwise undo the kinematic flag.
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  // The body starts at rest in its new role, whichever way it is switched.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationWorldTransform(body.getWorldTransform());
  r->type = wanted;
  // Static bodies and unchanged types returned earlier, so each pass here is exactly one body
  // gained or lost.
  m->dynamicBodies += kinematic ? -1 : 1;
  m->AddToWorld(*r);
}

namespace {
// Compares sizes exactly and includes fields the type does not use, so a sphere with a different
// `size` counts as another shape.
bool SameShape(const Collider& a, const Collider& b) {
  return a.type == b.type && a.size == b.size && a.radius == b.radius && a.height == b.height;
}
} // namespace

bool PhysicsWorld::MoveColliders(BodyHandle h, std::span<const Collider> placed) {
  BodyRecord* r = m->Find(h, "MoveColliders");
  // False means nothing was changed and the body has to be rebuilt instead. Dynamic bodies are
  // refused because moved colliders would shift their centre of mass and inertia. The cast below
  // relies on the root being a compound, hence the test for parts.
  if (!r || r->type == BodyType::Dynamic || r->shape.parts.empty()) return false;
  const std::vector<Collider>& built = r->shape.colliders;
  if (placed.size() != built.size()) return false;
  // All colliders are checked before the first one is moved, so a refusal cannot leave the body
  // half changed.
  for (std::size_t i = 0; i < placed.size(); ++i)
    if (!SameShape(placed[i], built[i]) || !Finite(placed[i].center) || !Finite(placed[i].rotation)) return false;
  auto* compound = static_cast<btCompoundShape*>(r->shape.root.get());
  // Colliders are given in the body's own frame, but the compound's children sit in the
  // centre-of-mass frame.
  const btTransform fromCom = r->comOffset.inverse();
  const int last = static_cast<int>(placed.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const Collider& c = placed[static_cast<std::size_t>(i)];
    // The last argument recomputes the compound's bounds, which is needed just once: for three
    // colliders it is false, false, true.
    compound->updateChildTransform(i, fromCom * ToBt(c.center, Normalized(c.rotation)), i == last);
    r->shape.colliders[static_cast<std::size_t>(i)] = c;
  }
  m->world.updateSingleAabb(r->body.get());
  if (m->recording) m->log.NoteMoveColliders(h, placed);
  return true;
}

int PhysicsWorld::GetLayer(BodyHandle h) const {
  BodyRecord* r = m->Find(h, "GetLayer");
  return r ? r->layer : 0;
}

void PhysicsWorld::SetLayer(BodyHandle h, int layer) {
  BodyRecord* r = m->Find(h, "SetLayer");
  if (!r) return;
  if (!ValidLayer(layer)) {
    Log::Error("PhysicsWorld.SetLayer: layer " + std::to_string(layer) + " is not in 0..31");
    return;
  }
  // Leaving early keeps the body's contacts, which adding it again would drop.
  if (r->layer == layer) return;
  if (m->recording) m->log.Note(PhysicsCallKind::SetLayer, h).WithIndex(static_cast<std::uint32_t>(layer));
  // Set before Readd, which takes the group and mask from it.
  r->layer = layer;
  m->Readd(*r);
}

void* PhysicsWorld::GetUserData(BodyHandle h) const {
  BodyRecord* r = m->Find(h, "GetUserData");
  return r ? r->userData : nullptr;
}

void PhysicsWorld::SetUserData(BodyHandle h, void* data) {
  if (BodyRecord* r = m->Find(h, "SetUserData")) r->userData = data;
}

// --- layers -----------------------------------------------------------------------

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("PhysicsWorld.SetLayerCollision: layers must be 0..31");
    return;
  }
  // One direction is enough to compare, as the table is symmetric. An unchanged pair avoids the
  // work on all bodies below.
  if (GetLayerCollision(a, b) == collide) return;
  if (m->recording)
    m->log.Note(PhysicsCallKind::SetLayerCollision)
        .WithIndex(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b))
        .WithValue(collide ? 1.0f : 0.0f);
  if (collide) {
    // For layers 2 and 5 this sets bit 5 (32) in entry 2 and bit 2 (4) in entry 5.
    m->layerMasks[a] |= 1u << b;
    m->layerMasks[b] |= 1u << a;
  } else {
    m->layerMasks[a] &= ~(1u << b);
    m->layerMasks[b] &= ~(1u << a);
  }
  // Each proxy holds its own copy of the mask, so every body is added again, at a cost that grows
  // with their number. Setting up layers before creating bodies avoids it.
  m->bodies.ForEach([&](BodyRecord& r) { m->Readd(r); });
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  return ValidLayer(a) && ValidLayer(b) && (m->layerMasks[a] & (1u << b)) != 0;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask) const {
  Vec3 dir = Normalized(direction);
  // A zero direction has no ray to cast. NaN needs its own test, because comparing it with 0 is
  // false; infinity passes and is cut to the longest ray.
  if (!Finite(origin) || !Finite(dir) || dir == Vec3{} || std::isnan(maxDistance) || maxDistance <= 0)
    return std::nullopt;
  float reach = std::min(maxDistance, kLongestRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  MaskedRay ray(from, to, layerMask);
  m->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.point = ToVec3(ray.m_hitPointWorld);
  hit.normal = Normalized(ToVec3(ray.m_hitNormalWorld));
  // The fraction is measured along the shortened ray, so it is scaled by reach and not by
  // maxDistance: 0.25 of a reach of 40 is 10.
  hit.distance = ray.m_closestHitFraction * reach;
  hit.body = m->HandleOf(ray.m_collisionObject);
  return hit;
}

// --- ropes --------------------------------------------------------------------------

RopeHandle PhysicsWorld::CreateRope(const RopeDesc& desc) {
  auto rope = std::make_unique<Rope>(desc);
  Rope& made = *rope;
  RopeHandle h = m->ropes.Add(std::move(rope));
  m->denseDirty = true;
  m->used = true;
  if (m->recording) {
    m->log.NoteCreateRope(h, desc);
    // The rope gets a pointer to the log for its own calls. It points into this world, so
    // StopRecording has to clear it.
    made.m_recording = &m->log;
    made.m_handle = h;
  }
  return h;
}

void PhysicsWorld::DestroyRope(RopeHandle h) {
  // Dead handles are ignored quietly, as in DestroyBody.
  if (!m->ropes.Get(h)) return;
  if (m->recording) m->log.Note(PhysicsCallKind::DestroyRope, h);
  m->ropes.Remove(h);
  m->denseDirty = true;
}

Rope* PhysicsWorld::GetRope(RopeHandle h) { return m->ropes.Get(h); }
const Rope* PhysicsWorld::GetRope(RopeHandle h) const { return m->ropes.Get(h); }
std::size_t PhysicsWorld::RopeCount() const { return m->ropes.Count(); }

// --- stepping -----------------------------------------------------------------------

void PhysicsWorld::Step(float fixedDt) {
  // Written as a negated test so that NaN is turned away together with infinity, zero and negative
  // steps.
  if (!(std::isfinite(fixedDt) && fixedDt > 0)) {
    Log::Error("PhysicsWorld.Step: ignored a step of " + std::to_string(fixedDt) + " s");
    return;
  }
  m->used = true;
  if (m->recording) m->log.Note(PhysicsCallKind::Step).WithValue(fixedDt);
  m->RefreshDense();
  const int n = m->settings.substeps;
  // A step of 0.02 s with 10 substeps simulates 0.002 s at a time.
  const float h = fixedDt / static_cast<float>(n);
  m->tracker.BeginStep();
  // Static and kinematic bodies alone never meet and nothing moves them but
  // their owners: no substeps while the world holds nothing else.
  const bool idle = m->dynamicBodies == 0 && m->denseRopes.empty();
  for (int s = 0; s < n && !idle; ++s) {
    // With 0 as the maximum of substeps the library makes one step of exactly h and keeps no
    // leftover time, so the division into substeps stays in this loop.
    m->world.stepSimulation(h, 0, h);
    m->CollectTouches();
    // Ropes follow the bodies in each substep, so they work with the poses just simulated. The
    // last argument is the part of the step that is done: with 10 substeps it runs from 0.1 to 1.
    if (!m->denseRopes.empty())
      m->ropeSolver.Substep(m->denseRopes, m->denseBodies, m->settings.gravity, h,
                            static_cast<float>(s + 1) / static_cast<float>(n));
  }
  // Both calls are made on idle steps too, as the tracker's step was begun before the idle test.
  RopeSolver::EndStep(m->denseRopes);
  m->tracker.EndStep();
}

std::span<const CollisionEvent> PhysicsWorld::CollisionStarts() const { return m->tracker.Starts(); }

Vec3 PhysicsWorld::GetGravity() const { return m->settings.gravity; }

void PhysicsWorld::SetGravity(Vec3 gravity) {
  if (!Finite(gravity)) {
    Log::Error("PhysicsWorld.SetGravity: gravity is not finite");
    return;
  }
  if (m->recording) m->log.Note(PhysicsCallKind::SetGravity).WithValues(gravity);
  // Stored as well as passed on: the rope solver takes gravity from the settings, the bodies take
  // it from the world.
  m->settings.gravity = gravity;
  m->world.setGravity(ToBt(gravity));
}

int PhysicsWorld::Substeps() const { return m->settings.substeps; }
void PhysicsWorld::SetSubsteps(int substeps) {
  // Out-of-range counts are clamped without a log entry, so 0 becomes 1; the clamped value is what
  // gets recorded.
  m->settings.substeps = std::clamp(substeps, 1, 100);
  if (m->recording) m->log.Note(PhysicsCallKind::SetSubsteps).WithIndex(static_cast<std::uint32_t>(m->settings.substeps));
}

// --- recording ----------------------------------------------------------------------

void PhysicsWorld::StartRecording(PhysicsRecording reuse) {
  // Bodies, ropes and steps from before the start would be absent from the log, so a used world is
  // refused.
  if (m->used) throw std::logic_error("PhysicsWorld.StartRecording: only a world not used yet can be recorded");
  m->log = std::move(reuse);
  m->log.Clear();
  // Gravity, substeps and layer masks may have been changed before recording began; copying them
  // gives the log its starting state.
  m->log.settings = m->settings;
  std::copy(std::begin(m->layerMasks), std::end(m->layerMasks), std::begin(m->log.layerMasks));
  m->recording = true;
}

bool PhysicsWorld::IsRecording() const { return m->recording; }

PhysicsRecording PhysicsWorld::StopRecording() {
  if (!m->recording) return {};
  m->recording = false;
  // Done before the log is moved out, so that the surviving ropes stop writing to it.
  m->ropes.ForEach([](Rope& r) { r.m_recording = nullptr; });
  return std::move(m->log);
}

} // namespace Engine
