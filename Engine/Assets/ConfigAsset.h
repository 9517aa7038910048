// Configuration assets: one JSON object whose fields are named lists of
// templates and of materials, beside any other settings the owner reads
// itself, e.g. {"objectDrops": [template, ...], "pillarMats": [material, ...]}.
// A list is turned into template objects or materials when first asked for,
// and kept. A bad entry is one error line and an empty slot, so the other
// entries keep their indices.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/Material.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ConfigAsset {
public:
  ConfigAsset() = default;
  // `document` should be a JSON object; anything else is one error line and an empty asset.
  ConfigAsset(nlohmann::json document, std::string source);
  // An unreadable or malformed file is one error line and an empty asset.
  static ConfigAsset LoadFile(const std::string& path);

  const std::string& source() const { return m_source; }
  bool IsLoaded() const { return m_document.is_object(); }
  // The whole document, for the settings that are not lists.
  const nlohmann::json& document() const { return m_document; }
  bool Has(const std::string& key) const { return IsLoaded() && m_document.contains(key); }

  // The list `key` as template objects of the current world. A missing list
  // is one warning line and empty.
  const std::vector<Ref<GameObject>>& Templates(const std::string& key);
  const std::vector<std::shared_ptr<Material>>& Materials(const std::string& key);

private:
  // The array `key`, or null after logging why there is none.
  const nlohmann::json* List(const std::string& key) const;
  // The list `key` from the cache, loaded entry by entry on first use.
  template <class T, class Load>
  const std::vector<T>& Cached(std::map<std::string, std::vector<T>>& cache, const std::string& key, Load&& load);

  nlohmann::json m_document;
  std::string m_source;
  std::map<std::string, std::vector<Ref<GameObject>>> m_templates;
  std::map<std::string, std::vector<std::shared_ptr<Material>>> m_materials;
};

} // namespace Engine
