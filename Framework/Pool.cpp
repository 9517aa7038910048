// Storage of the shared-instance registry and the map sweeps.
#include "Framework/Pool.h"

#include "Engine/Core/Log.h"

namespace Vexa {

std::vector<std::shared_ptr<IComponentMap>> Pool::s_ListMap;
// Keeps replaced engine-object defaults alive, because Get handed them out as raw pointers that
// own nothing.
std::vector<std::shared_ptr<void>> Pool::s_ReplacedDefaults;
std::unordered_map<detail::TypeKey, Pool::Entry> Pool::m_Dict;
std::unordered_map<detail::TypeKey, std::shared_ptr<void>> Pool::m_DictMap;

void Pool::LogSetNull() { Engine::Log::Error("Cannot set null object to Pool"); }

// `record` is true from the shared_ptr Set, which can see other holders through use_count(); raw
// pointers cannot be counted, so the engine-object Set warns for any default it replaces.
void Pool::LogReadBeforeSet(const std::string& type, bool record) {
  Engine::Log::Warning(
      "Pool: " + type + " was read before it was set" +
      (record ? ": a default one was handed out and is still held; its holder will not see the set one"
              : ": a detached default one was handed out; its holder will not see the set one"));
}

void Pool::Remove(int objID) {
  // A map's Remove must not lead to NewMap or a first GetMap: growing s_ListMap would invalidate
  // this loop's iterators.
  for (auto& map : s_ListMap)
    map->Remove(objID);
}

void Pool::RemoveAll() {
  for (auto& map : s_ListMap)
    map->RemoveAll();
}

} // namespace Vexa
