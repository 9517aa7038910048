// The JSON format of scene-object templates and materials.
//
//   template: {"name": "Crate", "active": true, "layer": 0,
//              "transform": {"position": [x, y, z], "euler": [x, y, z], "scale": [x, y, z]},
//              "components": [{"type": "MeshRenderer", "enabled": true, ...fields}, ...],
//              "children": [template, ...]}
//   material: {"name": "Red", "color": [r, g, b, a]}
//
// Every field may be left out (defaults: "GameObject", active, layer 0,
// identity transform, no components, no children). Components are made by
// the factories of the ComponentRegistry after the whole object tree exists,
// so a factory can resolve paths to other objects of the same template.
// Loading never throws on bad content: an unknown component type or a bad
// field is one error line naming the source and the object, and the rest loads.
#pragma once
#include "Engine/Render/Material.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Engine {

class GameObject;

// A material from its JSON object; throws AssetError on a bad one.
std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& j);
nlohmann::json MaterialToJson(const Material& material);
// The logging form: null, with one error line naming `source`, on a bad one.
std::shared_ptr<Material> LoadMaterial(const nlohmann::json& j, const std::string& source);

// A template object tree (World::CreateTemplate) in the current world; null,
// with one error line, when `j` is not a JSON object.
GameObject* LoadTemplate(const nlohmann::json& j, const std::string& source);
GameObject* LoadTemplateFile(const std::string& path);

// The JSON of a template (or any object) tree. Components without a
// registered writer are left out, with a warning naming them.
nlohmann::json SaveTemplate(const GameObject& root);

} // namespace Engine
