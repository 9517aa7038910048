// Configuration asset lists, loaded on first use.
#include "Engine/Assets/ConfigAsset.h"

#include "Engine/Assets/JsonFields.h"
#include "Engine/Assets/TemplateJson.h"
#include "Engine/Core/Log.h"

namespace Engine {

// Keeps a parsed JSON document and turns its named arrays into templates or materials on demand.
// Templates and Materials both go through Cached, which takes the raw array from List, loads each
// entry and stores the result under the key. A document that isn't an object becomes null, which
// IsLoaded reports as not loaded.
ConfigAsset::ConfigAsset(nlohmann::json document, std::string source)
    : m_document(std::move(document)), m_source(std::move(source)) {
  if (!m_document.is_object()) {
    Log::Error(m_source + ": a configuration asset must be a JSON object");
    m_document = nlohmann::json();
  }
}

ConfigAsset ConfigAsset::LoadFile(const std::string& path) {
  auto j = Json::ReadFile(path);
  if (!j) {
    ConfigAsset empty;
    // Keeps the path, so source() still names the file that failed.
    empty.m_source = path;
    return empty;
  }
  return ConfigAsset(std::move(*j), path);
}

const nlohmann::json* ConfigAsset::List(const std::string& key) const {
  if (!IsLoaded()) return nullptr; // the load already said why
  auto it = m_document.find(key);
  if (it == m_document.end()) {
    Log::Warning(m_source + ": no list '" + key + "'");
    return nullptr;
  }
  if (!it->is_array()) {
    Log::Error(m_source + ": '" + key + "' must be an array");
    return nullptr;
  }
  return &*it;
}

template <class T, class Load>
const std::vector<T>& ConfigAsset::Cached(std::map<std::string, std::vector<T>>& cache, const std::string& key,
                                          Load&& load) {
  // Empty results are cached too, so a missing list is reported only on the first request.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // A std::map keeps its elements in place, so returned references survive the loading of other
  // lists.
  auto& out = cache[key];
  if (const nlohmann::json* list = List(key)) {
    // Each entry's origin is labelled with its index, such as "drops.json: objectDrops[2]".
    out.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
      out.emplace_back(load((*list)[i], m_source + ": " + key + "[" + std::to_string(i) + "]"));
  }
  return out;
}

const std::vector<Ref<GameObject>>& ConfigAsset::Templates(const std::string& key) {
  return Cached(m_templates, key, LoadTemplate);
}

const std::vector<std::shared_ptr<Material>>& ConfigAsset::Materials(const std::string& key) {
  return Cached(m_materials, key, LoadMaterial);
}

} // namespace Engine
