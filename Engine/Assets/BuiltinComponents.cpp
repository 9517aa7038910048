// Template fields of the engine's components:
//   {"type": "MeshRenderer", "mesh": "Box", "material": {"name": "Red", "color": [1, 0, 0, 1]}}
//   {"type": "ParticleEffect", "color": [..], "count": 30, "lifetime": 1, "speed": 5,
//    "size": 0.2, "duration": 0, "loop": false, "playOnAwake": false}
// Every field may be left out; it then keeps the component's default.
#include "Engine/Assets/BuiltinComponents.h"

#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/JsonFields.h"
#include "Engine/Assets/TemplateJson.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Assets/PhysicsComponentFactories.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleEffect.h"

namespace Engine {

namespace {
// Converts mesh renderers and particle effects between template JSON and live components. The load
// functions read every field before calling AddComponent, so a bad field throws while the object
// is still unchanged. The save functions write the same keys that loading reads.
// RegisterBuiltinComponents enters each pair in the registry, which calls it on first use.
void LoadMeshRenderer(GameObject& go, const nlohmann::json& j, const TemplateContext&) {
  const std::string meshName = Json::ReadString(j, "mesh", PrimitiveName(PrimitiveType::Box));
  const auto mesh = ParsePrimitive(meshName);
  if (!mesh) throw AssetError("field 'mesh': unknown primitive '" + meshName + "'");
  std::shared_ptr<Material> material;
  // A missing material and an explicit null mean the same: the renderer is added with a null
  // material.
  if (auto it = j.find("material"); it != j.end() && !it->is_null()) material = MaterialFromJson(*it);
  go.AddComponent<MeshRenderer>(*mesh, std::move(material));
}

void SaveMeshRenderer(const MeshRenderer& r, nlohmann::json& out, const TemplateContext&) {
  out["mesh"] = PrimitiveName(r.mesh());
  // Left out when null, which loading reads back as no material.
  if (r.material()) out["material"] = MaterialToJson(*r.material());
}

void LoadParticleEffect(GameObject& go, const nlohmann::json& j, const TemplateContext&) {
  // Supplies the fallback for each field, so the defaults live in ParticleEmission alone. With
  // {"count": 30}, count becomes 30 and the rest come from here.
  const ParticleEmission d;
  ParticleEmission e;
  e.color = Json::ReadColor(j, "color", d.color);
  e.count = Json::ReadInt(j, "count", d.count);
  e.lifetime = Json::ReadFloat(j, "lifetime", d.lifetime);
  e.speed = Json::ReadFloat(j, "speed", d.speed);
  e.size = Json::ReadFloat(j, "size", d.size);
  e.duration = Json::ReadFloat(j, "duration", d.duration);
  e.loop = Json::ReadBool(j, "loop", d.loop);
  const bool playOnAwake = Json::ReadBool(j, "playOnAwake", false);
  go.AddComponent<ParticleEffect>(e)->SetPlayOnAwake(playOnAwake);
}

void SaveParticleEffect(const ParticleEffect& p, nlohmann::json& out, const TemplateContext&) {
  // Every field is written, even one equal to its default, so a saved effect keeps its values if
  // the defaults change later.
  const ParticleEmission& e = p.emission();
  out["color"] = Json::Write(e.color);
  out["count"] = e.count;
  out["lifetime"] = Json::Write(e.lifetime);
  out["speed"] = Json::Write(e.speed);
  out["size"] = Json::Write(e.size);
  out["duration"] = Json::Write(e.duration);
  out["loop"] = e.loop;
  out["playOnAwake"] = p.playOnAwake();
}
} // namespace

void RegisterBuiltinComponents() {
  // These calls come back into the registry while its first use is still in progress; that works
  // because the registry marks the built-ins as registered beforehand.
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer", LoadMeshRenderer, SaveMeshRenderer);
  ComponentRegistry::Register<ParticleEffect>("ParticleEffect", LoadParticleEffect, SaveParticleEffect);
  RegisterPhysicsComponents();
}

} // namespace Engine
