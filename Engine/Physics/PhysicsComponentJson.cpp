// Template fields of the physics components:
//   {"type": "Rigidbody", "mass": 1, "isKinematic": false, "drag": 0, "angularDrag": 0.05, "continuous": false}
//   {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0, 0], "friction": 0.6, "bounciness": 0}
//   {"type": "SphereCollider", "radius": 0.5, ...}   {"type": "CapsuleCollider", "radius": 0.5, "height": 2, ...}
//   {"type": "CylinderCollider", "radius": 0.5, "height": 2, ...}   {"type": "PlaneCollider", ...}
//   {"type": "Rope", "start": "Start", "end": "End", "spacing": 0.1, "radius": 0.025,
//    "massPerMetre": 1, "stiffness": 10000, "pretension": 0}   (anchors are paths in the template)
//   {"type": "RopeCursor"}   (changes the rope on its own object)
#include "Engine/Physics/PhysicsComponentJson.h"

#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/JsonFields.h"
#include "Engine/Assets/TemplateJson.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/RopeComponent.h"

namespace Engine {

namespace {
// Adds the collider and fills the fields that the collider kinds share. A default-constructed T
// supplies the fallbacks, so the defaults live in the component class alone; callers set the
// shape's own fields on the returned pointer.
template <class T> T* AddCollider(GameObject& go, const nlohmann::json& j) {
  const T defaults;
  auto* c = go.AddComponent<T>();
  c->center = Json::ReadVec3(j, "center", defaults.center);
  c->friction = Json::ReadFloat(j, "friction", defaults.friction);
  c->bounciness = Json::ReadFloat(j, "bounciness", defaults.bounciness);
  return c;
}

// Resolves the path in field `key` to a transform within the template. A path that finds nothing
// throws an AssetError naming the field, so the result is never null.
Transform* Anchor(const nlohmann::json& j, const char* key, const TemplateContext& ctx) {
  const std::string path = Json::ReadString(j, key, "");
  GameObject* found = ctx.Find(path);
  if (!found) throw AssetError(std::string("field '") + key + "': no object '" + path + "' in the template");
  return &found->transform();
}
} // namespace

void RegisterPhysicsComponents() {
  ComponentRegistry::Register("Rigidbody", [](GameObject& go, const nlohmann::json& j) {
    const Rigidbody d;
    const float mass = Json::ReadFloat(j, "mass", d.mass);
    // Written as a negated comparison so that NaN is refused along with zero and negatives. It
    // comes before AddComponent, so a refused mass leaves no Rigidbody on the object.
    if (!(mass > 0)) throw AssetError("field 'mass': must be positive");
    auto* rb = go.AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->drag = Json::ReadFloat(j, "drag", d.drag);
    rb->angularDrag = Json::ReadFloat(j, "angularDrag", d.angularDrag);
    rb->continuousCollision = Json::ReadBool(j, "continuous", d.continuousCollision);
    // Goes through the setter because m_kinematic has to be kept for the next body build and
    // passed on to a body that already exists.
    rb->SetKinematic(Json::ReadBool(j, "isKinematic", false));
  });
  ComponentRegistry::Register("BoxCollider", [](GameObject& go, const nlohmann::json& j) {
    // Read before AddCollider, so an exception while reading the size leaves no BoxCollider
    // behind. The sphere, capsule and cylinder below keep the same order.
    const Vec3 size = Json::ReadVec3(j, "size", {1, 1, 1});
    AddCollider<BoxCollider>(go, j)->size = size;
  });
  ComponentRegistry::Register("SphereCollider", [](GameObject& go, const nlohmann::json& j) {
    const float radius = Json::ReadFloat(j, "radius", 0.5f);
    AddCollider<SphereCollider>(go, j)->radius = radius;
  });
  ComponentRegistry::Register("CapsuleCollider", [](GameObject& go, const nlohmann::json& j) {
    const float radius = Json::ReadFloat(j, "radius", 0.5f), height = Json::ReadFloat(j, "height", 2.0f);
    auto* c = AddCollider<CapsuleCollider>(go, j);
    c->radius = radius;
    c->height = height;
  });
  ComponentRegistry::Register("CylinderCollider", [](GameObject& go, const nlohmann::json& j) {
    const float radius = Json::ReadFloat(j, "radius", 0.5f), height = Json::ReadFloat(j, "height", 2.0f);
    auto* c = AddCollider<CylinderCollider>(go, j);
    c->radius = radius;
    c->height = height;
  });
  ComponentRegistry::Register("PlaneCollider",
                              [](GameObject& go, const nlohmann::json& j) { AddCollider<PlaneCollider>(go, j); });
  ComponentRegistry::Register("Rope", [](GameObject& go, const nlohmann::json& j, const TemplateContext& ctx) {
    // Both anchors are resolved before the component is added; a bad path throws while the object
    // still has no RopeComponent.
    Transform* start = Anchor(j, "start", ctx);
    Transform* end = Anchor(j, "end", ctx);
    // The description's own initial values are the fallbacks. Its start, end and restLength are
    // not read here: PhysicsSystem::FeedRopes fills them in a copy when it makes the rope.
    RopeDesc s;
    s.spacing = Json::ReadFloat(j, "spacing", s.spacing);
    s.radius = Json::ReadFloat(j, "radius", s.radius);
    s.massPerMetre = Json::ReadFloat(j, "massPerMetre", s.massPerMetre);
    s.stiffness = Json::ReadFloat(j, "stiffness", s.stiffness);
    s.pretension = Json::ReadFloat(j, "pretension", s.pretension);
    auto* rope = go.AddComponent<RopeComponent>();
    rope->startAnchor = start;
    rope->endAnchor = end;
    rope->settings = s;
  });
  ComponentRegistry::Register("RopeCursor", [](GameObject& go, const nlohmann::json&) {
    // Finds only a RopeComponent that is already on the object. If the cursor is registered on it
    // before the rope, RopeCursor::ChangeLength looks the rope up again at its first use.
    go.AddComponent<RopeCursor>()->rope = go.GetComponent<RopeComponent>();
  });
}

} // namespace Engine
