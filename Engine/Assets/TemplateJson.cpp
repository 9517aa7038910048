// Template and material loading in two passes (objects, then components) and
// template writing.
#include "Engine/Assets/TemplateJson.h"

#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/JsonFields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

namespace {
// Converts between JSON and trees of template objects, and between JSON and materials. Loading
// first builds every object with its name, layer, transform and children, noting each in a list,
// then walks that list to run the component factories, which can therefore refer to any object of
// the tree. Errors are caught close to the field or component that caused them, so one bad entry
// costs a log line and the rest still loads. Saving walks the tree once and writes the same keys
// that loading reads.
constexpr int kLayerCount = 32;
// Keys outside these lists are ignored with a warning, which brings misspelt fields to light. A
// new field has to be added here as well as where it is read.
constexpr std::array<std::string_view, 6> kObjectFields{"name", "active", "layer", "transform", "components", "children"};
constexpr std::array<std::string_view, 3> kTransformFields{"position", "euler", "scale"};

bool Known(std::string_view key, auto const& fields) {
  for (std::string_view f : fields)
    if (f == key) return true;
  return false;
}

// Names a place in a template for log lines: "source: object 'Crate/Lid'".
std::string Where(const std::string& source, const std::string& objectPath) {
  return source + ": object '" + objectPath + "'";
}

// Runs `read`; a failure is one error line and the field keeps its default.
template <class F> void Guard(const std::string& where, F&& read) {
  // `read` should do its assignment last, as the callers here do: a throw while reading then
  // leaves the earlier value in place. Catching std::exception covers AssetError as well as the
  // JSON library's errors.
  try {
    read();
  } catch (const std::exception& e) {
    Log::Error(where + ": " + e.what());
  }
}

// An object whose components are still to be loaded. `json` points into the caller's document,
// which must stay alive and unchanged until the second pass is over.
struct Pending {
  GameObject* object;
  const nlohmann::json* json;
  std::string path;
};

// Builds one object and then, by recursion, its children. Each object enters `made` before its
// children do, so the second pass handles parents first.
GameObject* BuildObject(const nlohmann::json& j, GameObject* parent, const std::string& parentPath,
                        const std::string& source, std::vector<Pending>& made) {
  std::string name = "GameObject";
  // Reading the name can itself fail, so that error needs a path without it: "(root)" for the
  // root, "Crate/?" for a child of Crate.
  const std::string provisional = parentPath.empty() ? std::string("(root)") : parentPath + "/?";
  Guard(Where(source, provisional), [&] { name = Json::ReadString(j, "name", name); });
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  const std::string where = Where(source, path);

  GameObject* go = World::Current().CreateTemplate(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  made.push_back({go, &j, path});

  for (auto it = j.begin(); it != j.end(); ++it)
    if (!Known(it.key(), kObjectFields)) Log::Warning(where + ": unknown field '" + it.key() + "' ignored");

  bool active = true;
  Guard(where, [&] { active = Json::ReadBool(j, "active", true); });
  // The range check throws inside the guard, so layer 32 is logged like a value of the wrong kind
  // and SetLayer is not reached.
  Guard(where, [&] {
    const int layer = Json::ReadInt(j, "layer", 0);
    if (layer < 0 || layer >= kLayerCount) throw AssetError("field 'layer': expected a layer from 0 to 31");
    go->SetLayer(layer);
  });
  if (auto t = j.find("transform"); t != j.end()) {
    if (!t->is_object()) {
      Log::Error(where + ": field 'transform': expected an object");
    } else {
      Transform& tr = go->transform();
      for (auto it = t->begin(); it != t->end(); ++it)
        if (!Known(it.key(), kTransformFields))
          Log::Warning(where + ": unknown transform field '" + it.key() + "' ignored");
      // Each part has its own guard: a bad "euler" still lets "position" and "scale" load.
      Guard(where, [&] { tr.SetLocalPosition(Json::ReadVec3(*t, "position", Vec3::Zero())); });
      Guard(where, [&] { tr.SetLocalEulerAngles(Json::ReadVec3(*t, "euler", Vec3::Zero())); });
      Guard(where, [&] { tr.SetLocalScale(Json::ReadVec3(*t, "scale", Vec3::One())); });
    }
  }
  if (auto c = j.find("children"); c != j.end()) {
    if (!c->is_array()) {
      Log::Error(where + ": field 'children': expected an array of objects");
    } else {
      for (std::size_t i = 0; i < c->size(); ++i) {
        if ((*c)[i].is_object()) BuildObject((*c)[i], go, path, source, made);
        else Log::Error(where + ": children[" + std::to_string(i) + "]: expected an object");
      }
    }
  }
  go->SetActive(active);
  return go;
}

// Runs the factory for one entry of a component list. A missing or unknown type is logged and
// skipped, and a factory that throws has its additions destroyed again.
void LoadComponent(GameObject& go, const nlohmann::json& c, const std::string& where, const TemplateContext& ctx) {
  auto type = c.find("type");
  if (type == c.end() || !type->is_string()) {
    Log::Error(where + ": a component without a \"type\" name, skipped");
    return;
  }
  const std::string typeName = type->get<std::string>();
  const ComponentFactory* factory = ComponentRegistry::Find(typeName);
  if (!factory) {
    Log::Error(where + ": unknown component type '" + typeName + "', skipped");
    return;
  }
  // A factory returns no component, so its additions are recognised by position: everything from
  // index `before` on is new. With 2 components before and 4 after, indices 2 and 3 get the
  // enabled flag, or are destroyed on failure.
  const std::size_t before = go.Components().size();
  try {
    // Read ahead of the factory call, so a bad "enabled" fails before anything has been added.
    const bool enabled = Json::ReadBool(c, "enabled", true);
    (*factory)(go, c, ctx);
    for (std::size_t i = before; i < go.Components().size(); ++i) go.Components()[i]->SetEnabled(enabled);
  } catch (const std::exception& e) {
    Log::Error(where + ": component '" + typeName + "': " + e.what() + ", skipped");
    for (std::size_t i = before; i < go.Components().size(); ++i) World::Current().Destroy(go.Components()[i].get());
  }
}

void LoadComponents(const Pending& p, const std::string& source, const TemplateContext& ctx) {
  auto list = p.json->find("components");
  if (list == p.json->end()) return;
  const std::string where = Where(source, p.path);
  if (!list->is_array()) {
    Log::Error(where + ": field 'components': expected an array of objects");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& c = (*list)[i];
    if (c.is_object()) LoadComponent(*p.object, c, where, ctx);
    else Log::Error(where + ": components[" + std::to_string(i) + "]: expected an object");
  }
}

// Angles read back from a rotation carry float noise (89.99999 for 90):
// written to 1/10000 of a degree.
Vec3 RoundedEuler(Vec3 e) {
  // Rounding can reach a full turn: 359.99997 becomes 360, which is then written as 0.
  auto r = [](float d) {
    const float v = std::round(d * 1e4f) / 1e4f;
    return v >= 360.0f ? v - 360.0f : v;
  };
  return {r(e.x), r(e.y), r(e.z)};
}

// Writes one object and, by recursion, its children in their order, which loading keeps by
// appending them one after another.
nlohmann::json SaveObject(const GameObject& go, const TemplateContext& ctx) {
  const Transform& t = go.transform();
  nlohmann::json out = {
      {"name", go.GetName()},
      {"active", go.activeSelf()},
      {"layer", go.GetLayer()},
      {"transform",
       {{"position", Json::Write(t.localPosition())},
        {"euler", Json::Write(RoundedEuler(t.localEulerAngles()))},
        {"scale", Json::Write(t.localScale())}}},
  };
  nlohmann::json components = nlohmann::json::array();
  for (auto& c : go.Components()) {
    // The transform sits in the component list too but already has its own field above; components
    // waiting to be destroyed are left out.
    if (c.get() == &t || c->IsDestroyRequested()) continue;
    std::string type;
    const ComponentWriter* writer = ComponentRegistry::FindWriter(*c, &type);
    if (!writer) {
      Log::Warning("Object '" + go.GetName() + "': a component with no template writer was left out", &go);
      continue;
    }
    nlohmann::json cj = {{"type", type}};
    // Loading takes a missing "enabled" as true, so the flag is written just for components that
    // are off.
    if (!c->IsEnabled()) cj["enabled"] = false;
    (*writer)(*c, cj, ctx);
    components.push_back(std::move(cj));
  }
  out["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < t.childCount(); ++i) children.push_back(SaveObject(t.GetChild(i).gameObject(), ctx));
  out["children"] = std::move(children);
  return out;
}
} // namespace

// Stricter than templates: an unknown field throws here instead of giving a warning.
std::shared_ptr<Material> MaterialFromJson(const nlohmann::json& j) {
  if (!j.is_object()) throw AssetError("a material must be a JSON object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "color") throw AssetError("unknown material field '" + it.key() + "'");
  return std::make_shared<Material>(Json::ReadString(j, "name", ""), Json::ReadColor(j, "color", Color::White()));
}

nlohmann::json MaterialToJson(const Material& m) { return {{"name", m.name()}, {"color", Json::Write(m.color())}}; }

std::shared_ptr<Material> LoadMaterial(const nlohmann::json& j, const std::string& source) {
  try {
    return MaterialFromJson(j);
  } catch (const std::exception& e) {
    Log::Error(source + ": material: " + e.what());
    return nullptr;
  }
}

GameObject* LoadTemplate(const nlohmann::json& j, const std::string& source) {
  if (!j.is_object()) {
    Log::Error(source + ": a template must be a JSON object");
    return nullptr;
  }
  std::vector<Pending> made;
  GameObject* root = BuildObject(j, nullptr, "", source, made);
  const TemplateContext ctx(source, *root);
  // Starts after the whole tree is built, so a component on the first object can name one that
  // comes last.
  for (const Pending& p : made) LoadComponents(p, source, ctx);
  return root;
}

GameObject* LoadTemplateFile(const std::string& path) {
  auto j = Json::ReadFile(path);
  // ReadFile has already logged the failure, so null is returned without a second error line.
  return j ? LoadTemplate(*j, path) : nullptr;
}

nlohmann::json SaveTemplate(const GameObject& root) {
  // The cast is there because the context is built from a non-const root; SaveObject itself reads
  // the tree through const references.
  const TemplateContext ctx("", const_cast<GameObject&>(root));
  return SaveObject(root, ctx);
}

} // namespace Engine
