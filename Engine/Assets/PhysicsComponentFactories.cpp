// Template fields of the physics components:
//   {"type": "Rigidbody", "mass": 1, "kinematic": false, "drag": 0, "angularDrag": 0.05,
//    "continuousCollision": false}
//   {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0, 0], "friction": 0.6, "bounciness": 0}
//   {"type": "SphereCollider", "radius": 0.5, ...}, {"type": "CapsuleCollider", "radius": 0.5, "height": 2, ...},
//   {"type": "CylinderCollider", "radius": 0.5, "height": 2, ...}
//   {"type": "Rope", "start": "path", "end": "path", "spacing": 0.1, "radius": 0.025, "massPerMetre": 1,
//    "stiffness": 10000, "damping": 0.5, "sideStiffness": 1000, "friction": 0.6, "pretension": 0,
//    "collisionLayers": [0, 3]}
//   {"type": "RopeCursor", "rope": "path"}
// Paths name objects of the same template ("" is its root); left-out fields keep the defaults.
#include "Engine/Assets/PhysicsComponentFactories.h"

#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/JsonFields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/RopeComponent.h"

#include <string>

namespace Engine {

namespace {
// Turns the JSON fields of each physics component into a component on a template object. Every
// loader reads and checks its fields first and adds the component afterwards, so an AssetError
// from a bad field leaves no half-filled component behind. RegisterPhysicsComponents hands the
// loaders to the registry, through which the template loader calls them once the whole object tree
// exists. Rope and cursor loading relies on that order, because the paths are resolved to objects
// here, with an absent path read as "".
GameObject& Resolve(const nlohmann::json& j, const char* key, const TemplateContext& ctx) {
  const std::string path = Json::ReadString(j, key, "");
  GameObject* found = ctx.Find(path);
  if (!found) throw AssetError(std::string("field '") + key + "': no object '" + path + "' in the template");
  return *found;
}

// The fields every collider has, read before the collider is added.
struct ColliderBase {
  // These initial values double as the fallbacks in ReadColliderBase, so changing one changes what
  // a left-out field means.
  Vec3 center{};
  float friction = 0.6f;
  float bounciness = 0.0f;
};

ColliderBase ReadColliderBase(const nlohmann::json& j) {
  ColliderBase b;
  b.center = Json::ReadVec3(j, "center", b.center);
  b.friction = Json::ReadFloat(j, "friction", b.friction);
  b.bounciness = Json::ReadFloat(j, "bounciness", b.bounciness);
  return b;
}

// Written as `!(v > 0)` so that NaN is refused along with zero and negatives; `v <= 0` would let
// NaN through. The fallback passes the same check.
float ReadSize(const nlohmann::json& j, const char* key, float fallback) {
  const float v = Json::ReadFloat(j, key, fallback);
  if (!(v > 0)) throw AssetError(std::string("field '") + key + "': must be positive");
  return v;
}

// Returns the new component so that the caller can set the fields of its own shape after the
// shared ones.
template <class T> T& AddCollider(GameObject& go, const ColliderBase& b) {
  T* c = go.AddComponent<T>();
  c->center = b.center;
  c->friction = b.friction;
  c->bounciness = b.bounciness;
  return *c;
}

void LoadRigidbody(GameObject& go, const nlohmann::json& j, const TemplateContext&) {
  // A default-constructed body supplies the fallbacks, so they follow the defaults of the
  // Rigidbody class; "kinematic" alone has its fallback written here.
  const Rigidbody d;
  const float mass = ReadSize(j, "mass", d.mass);
  const bool kinematic = Json::ReadBool(j, "kinematic", false);
  const float drag = Json::ReadFloat(j, "drag", d.drag);
  const float angularDrag = Json::ReadFloat(j, "angularDrag", d.angularDrag);
  const bool ccd = Json::ReadBool(j, "continuousCollision", d.continuousCollision);
  auto* rb = go.AddComponent<Rigidbody>();
  rb->mass = mass;
  rb->drag = drag;
  rb->angularDrag = angularDrag;
  rb->continuousCollision = ccd;
  rb->SetKinematic(kinematic);
}

void LoadBox(GameObject& go, const nlohmann::json& j, const TemplateContext&) {
  const Vec3 size = Json::ReadVec3(j, "size", {1, 1, 1});
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) throw AssetError("field 'size': every side must be positive");
  const ColliderBase b = ReadColliderBase(j);
  AddCollider<BoxCollider>(go, b).size = size;
}

void LoadSphere(GameObject& go, const nlohmann::json& j, const TemplateContext&) {
  const float radius = ReadSize(j, "radius", 0.5f);
  const ColliderBase b = ReadColliderBase(j);
  AddCollider<SphereCollider>(go, b).radius = radius;
}

// Shared by the two shapes that have both a radius and a height; T must have members of those
// names.
template <class T> void LoadRound(GameObject& go, const nlohmann::json& j) {
  const float radius = ReadSize(j, "radius", 0.5f);
  const float height = ReadSize(j, "height", 2.0f);
  const ColliderBase b = ReadColliderBase(j);
  T& c = AddCollider<T>(go, b);
  c.radius = radius;
  c.height = height;
}

void LoadCapsule(GameObject& go, const nlohmann::json& j, const TemplateContext&) { LoadRound<CapsuleCollider>(go, j); }
void LoadCylinder(GameObject& go, const nlohmann::json& j, const TemplateContext&) { LoadRound<CylinderCollider>(go, j); }

// Builds one bit per listed layer: [0, 3] gives 1 | 8 = 9. A repeated layer sets the same bit
// again, an empty array gives 0, and an absent key keeps the fallback.
std::uint32_t ReadLayerMask(const nlohmann::json& j, const char* key, std::uint32_t fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_array()) throw AssetError(std::string("field '") + key + "': expected an array of layers");
  std::uint32_t mask = 0;
  for (const auto& layer : *it) {
    // The integer test comes first, so 2.5 or "3" is refused before get<int>() could truncate it
    // or throw the JSON library's own error.
    if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() >= kPhysicsLayerCount)
      throw AssetError(std::string("field '") + key + "': layers are integers from 0 to 31");
    mask |= 1u << layer.get<int>();
  }
  return mask;
}

void LoadRope(GameObject& go, const nlohmann::json& j, const TemplateContext& ctx) {
  GameObject& start = Resolve(j, "start", ctx);
  GameObject& end = Resolve(j, "end", ctx);
  // The initial values of RopeDesc serve as the fallbacks, read and overwritten field by field.
  RopeDesc s;
  s.spacing = Json::ReadFloat(j, "spacing", s.spacing);
  s.radius = Json::ReadFloat(j, "radius", s.radius);
  s.massPerMetre = Json::ReadFloat(j, "massPerMetre", s.massPerMetre);
  s.stiffness = Json::ReadFloat(j, "stiffness", s.stiffness);
  s.damping = Json::ReadFloat(j, "damping", s.damping);
  s.sideStiffness = Json::ReadFloat(j, "sideStiffness", s.sideStiffness);
  s.friction = Json::ReadFloat(j, "friction", s.friction);
  s.pretension = Json::ReadFloat(j, "pretension", s.pretension);
  s.collisionMask = ReadLayerMask(j, "collisionLayers", s.collisionMask);
  auto* rope = go.AddComponent<RopeComponent>();
  rope->startAnchor = &start.transform();
  rope->endAnchor = &end.transform();
  rope->settings = s;
}

void LoadRopeCursor(GameObject& go, const nlohmann::json& j, const TemplateContext& ctx) {
  GameObject& holder = Resolve(j, "rope", ctx);
  // GetComponent finds just what has been added so far. Objects get their components parents
  // first, each in list order, so a Rope on the cursor's own object must stand earlier in the
  // list, and a Rope on a child of that object does not exist yet and ends in the error below.
  auto* rope = holder.GetComponent<RopeComponent>();
  if (!rope) throw AssetError("field 'rope': the object has no Rope (list the Rope before its cursor)");
  go.AddComponent<RopeCursor>()->rope = rope;
}
} // namespace

// The names are the "type" values looked up while loading. Renaming one makes templates that use
// the old name log an unknown type and lose that component.
void RegisterPhysicsComponents() {
  ComponentRegistry::Register("Rigidbody", LoadRigidbody);
  ComponentRegistry::Register("BoxCollider", LoadBox);
  ComponentRegistry::Register("SphereCollider", LoadSphere);
  ComponentRegistry::Register("CapsuleCollider", LoadCapsule);
  ComponentRegistry::Register("CylinderCollider", LoadCylinder);
  ComponentRegistry::Register("Rope", LoadRope);
  ComponentRegistry::Register("RopeCursor", LoadRopeCursor);
}

} // namespace Engine
