// The part every preferences store shares: the values held in memory and the
// changes made since the last save, handed to the store's Persist on Save.
#pragma once
#include "Engine/Prefs/PrefsBackend.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

// The changes one save writes, applied in this order: clear everything,
// delete `deleted`, then write `written` (key and value).
struct PrefsChanges {
  bool clearAll = false;
  std::vector<std::string_view> deleted;
  std::vector<std::pair<std::string_view, const PrefValue*>> written;
  bool Empty() const { return !clearAll && deleted.empty() && written.empty(); }
};

class CachedPrefsStore : public PrefsBackend {
public:
  void SetInt(std::string_view key, std::int32_t value) final;
  void SetFloat(std::string_view key, float value) final;
  void SetString(std::string_view key, std::string_view value) final;
  const PrefValue* Find(std::string_view key) const final;
  void DeleteKey(std::string_view key) final;
  void DeleteAll() final;
  bool Save() final;
  std::vector<PrefEntry> Entries() const final;

protected:
  // Makes `changes` durable as one unit; false when nothing was written.
  virtual bool Persist(const PrefsChanges& changes) = 0;
  // Fills the cache from disk at open time; the values count as saved.
  void LoadSaved(std::string key, PrefValue value);

private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  struct Slot {
    PrefValue value;
    bool dirty = false;
  };
  Slot& SlotFor(std::string_view key);

  std::unordered_map<std::string, Slot, Hash, std::equal_to<>> m_values;
  std::unordered_set<std::string, Hash, std::equal_to<>> m_deleted;
  bool m_clearAll = false;
  // Every entry in key order (the map's nodes stay where they are), for saves.
  std::vector<std::pair<const std::string, Slot>*> m_order;
  bool m_orderStale = true;
};

} // namespace Engine
