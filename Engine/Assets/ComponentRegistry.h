// The component factories of the template format, by type name. Each layer
// registers the components it owns (the engine's renderers and effects are
// built in); a factory reads its fields from the component's JSON object and
// adds the component, and an optional writer turns it back into JSON.
// Factories read every field before adding anything and throw (AssetError or
// any std::exception) on a bad one: the loader logs it and skips the component.
#pragma once
#include "Engine/Core/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class GameObject;

// What a factory or writer may ask about the template being read or written.
class TemplateContext {
public:
  TemplateContext(std::string source, GameObject& root) : m_source(std::move(source)), m_root(&root) {}

  // The file (or other origin) named in log lines.
  const std::string& source() const { return m_source; }
  GameObject& root() const { return *m_root; }
  // The object at a path of names below the root ("Start/Pillar"; "" is the
  // root itself), or null.
  GameObject* Find(std::string_view path) const;
  // The inverse of Find: the path of `object` below the root ("" for the
  // root); empty for an object outside the template.
  std::optional<std::string> PathOf(const GameObject& object) const;

private:
  std::string m_source;
  GameObject* m_root;
};

using ComponentFactory = std::function<void(GameObject&, const nlohmann::json&, const TemplateContext&)>;
using SimpleComponentFactory = std::function<void(GameObject&, const nlohmann::json&)>;
using ComponentWriter = std::function<void(const Component&, nlohmann::json&, const TemplateContext&)>;

class ComponentRegistry {
public:
  // Registering a name again replaces its factory (with a warning).
  static void Register(const std::string& type, ComponentFactory factory);
  static void Register(const std::string& type, SimpleComponentFactory factory);
  // With a writer for components of class T, so templates holding them can be saved.
  template <class T>
  static void Register(const std::string& type, ComponentFactory factory,
                       std::function<void(const T&, nlohmann::json&, const TemplateContext&)> writer) {
    Register(type, std::move(factory));
    RegisterWriter(type, typeid(T), [writer = std::move(writer)](const Component& c, nlohmann::json& out,
                                                                const TemplateContext& ctx) {
      writer(static_cast<const T&>(c), out, ctx);
    });
  }

  static bool IsRegistered(std::string_view type);
  // The factory for `type`, or null.
  static const ComponentFactory* Find(std::string_view type);
  // The type name and writer for a component's class, or null.
  static const ComponentWriter* FindWriter(const Component& component, std::string* typeName);

private:
  static void RegisterWriter(const std::string& type, std::type_index cls, ComponentWriter writer);
};

} // namespace Engine
