// The factory and writer tables, and template path lookups.
#include "Engine/Assets/ComponentRegistry.h"

#include "Engine/Assets/BuiltinComponents.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"

#include <map>
#include <unordered_map>

namespace Engine {

namespace {
// Holds factories by type name for loading and writers by C++ class for saving, in one static
// instance reached through Get. The first access of any kind registers the built-in components, so
// lookups find them without a setup call. TemplateContext translates between objects and
// slash-separated paths below the template root, for components that refer to other objects.
struct Tables {
  std::map<std::string, ComponentFactory, std::less<>> factories;
  std::unordered_map<std::type_index, std::pair<std::string, ComponentWriter>> writers;
  bool builtinsRegistered = false;
};

Tables& Get() {
  static Tables tables;
  if (!tables.builtinsRegistered) {
    tables.builtinsRegistered = true; // set first: the built-ins register through here
    RegisterBuiltinComponents();
  }
  return tables;
}
} // namespace

GameObject* TemplateContext::Find(std::string_view path) const {
  // Takes one name per turn: "Start/Pillar" looks up "Start", then "Pillar" below it. A missing
  // child makes t null and ends the walk.
  Transform* t = &m_root->transform();
  while (!path.empty() && t) {
    const auto slash = path.find('/');
    const std::string name(path.substr(0, slash));
    t = t->Find(name);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return t ? &t->gameObject() : nullptr;
}

std::optional<std::string> TemplateContext::PathOf(const GameObject& object) const {
  std::string path;
  // Climbs from the object, putting each name in front: "Pillar", then "Start/Pillar". The root is
  // tested before its name is added, so it never appears in the path. Running out of parents means
  // the object lies outside the template.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t == &m_root->transform()) return path;
    path = path.empty() ? t->gameObject().GetName() : t->gameObject().GetName() + "/" + path;
  }
  return std::nullopt;
}

void ComponentRegistry::Register(const std::string& type, ComponentFactory factory) {
  // Get registers the built-ins first, so a caller's factory under a built-in name replaces the
  // built-in, not the other way round.
  auto& f = Get().factories;
  if (f.count(type)) Log::Warning("Component type '" + type + "' registered again: the new factory replaces the old");
  f[type] = std::move(factory);
}

void ComponentRegistry::Register(const std::string& type, SimpleComponentFactory factory) {
  // The explicit ComponentFactory selects the other overload; the wrapper drops the context
  // argument.
  Register(type, ComponentFactory([factory = std::move(factory)](GameObject& go, const nlohmann::json& j,
                                                                 const TemplateContext&) { factory(go, j); }));
}

void ComponentRegistry::RegisterWriter(const std::string& type, std::type_index cls, ComponentWriter writer) {
  // Keyed by class, so registering one class under two names leaves the later name as the one used
  // for saving.
  Get().writers[cls] = {type, std::move(writer)};
}

bool ComponentRegistry::IsRegistered(std::string_view type) { return Find(type) != nullptr; }

const ComponentFactory* ComponentRegistry::Find(std::string_view type) {
  auto& f = Get().factories;
  auto it = f.find(type);
  // Points into a std::map, whose entries stay in place when other types are registered.
  return it == f.end() ? nullptr : &it->second;
}

const ComponentWriter* ComponentRegistry::FindWriter(const Component& component, std::string* typeName) {
  auto& w = Get().writers;
  // Matches the object's exact class: a subclass of a registered class finds no writer. This also
  // makes the cast in the registered writer valid.
  auto it = w.find(std::type_index(typeid(component)));
  if (it == w.end()) return nullptr;
  if (typeName) *typeName = it->second.first;
  return &it->second.second;
}


} // namespace Engine
