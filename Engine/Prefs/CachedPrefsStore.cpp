// Values in memory with change tracking; a slot's string keeps its capacity,
// so setting an existing key again does not allocate.
#include "Engine/Prefs/CachedPrefsStore.h"

#include <algorithm>
#include <bit>

namespace Engine {

// Keeps preference values in memory and gathers what changed until Save hands it to the derived
// store's Persist as one batch. Setters go through SlotFor, which marks the slot dirty, while
// deletions are remembered apart because their slots are gone. Save clears these marks only after
// Persist succeeds. TypeOf relies on PrefType numbering its kinds in the order of PrefValue's
// alternatives.
PrefType TypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

const char* PrefTypeName(PrefType type) {
  switch (type) {
  case PrefType::Int: return "int";
  case PrefType::Float: return "float";
  case PrefType::String: break;
  }
  return "string";
}

CachedPrefsStore::Slot& CachedPrefsStore::SlotFor(std::string_view key) {
  auto it = m_values.find(key);
  if (it == m_values.end()) {
    it = m_values.emplace(std::string(key), Slot{}).first;
    m_orderStale = true;
    it->second.dirty = true;
  }
  return it->second;
}

// Setting a key to the value it holds changes nothing, so a save point that
// writes every record again saves only what changed (and nothing at all when
// nothing did).
void CachedPrefsStore::SetInt(std::string_view key, std::int32_t value) {
  auto& slot = SlotFor(key);
  const auto* held = std::get_if<std::int32_t>(&slot.value);
  if (held && *held == value) return;
  slot.value = value;
  slot.dirty = true;
}

void CachedPrefsStore::SetFloat(std::string_view key, float value) {
  auto& slot = SlotFor(key);
  const auto* held = std::get_if<float>(&slot.value);
  if (held && std::bit_cast<std::uint32_t>(*held) == std::bit_cast<std::uint32_t>(value)) return;
  slot.value = value;
  slot.dirty = true;
}

void CachedPrefsStore::SetString(std::string_view key, std::string_view value) {
  auto& slot = SlotFor(key);
  if (auto* text = std::get_if<std::string>(&slot.value)) {
    if (*text == value) return;
    text->assign(value);
  } else {
    slot.value.emplace<std::string>(value);
  }
  slot.dirty = true;
}

const PrefValue* CachedPrefsStore::Find(std::string_view key) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? nullptr : &it->second.value;
}

void CachedPrefsStore::DeleteKey(std::string_view key) {
  auto it = m_values.find(key);
  if (it != m_values.end()) {
    m_values.erase(it);
    // m_order still holds a pointer to the erased entry, so it must be rebuilt before its next
    // use.
    m_orderStale = true;
  }
  // Recorded even for a key not in memory. After DeleteAll the pending clear already covers it. A
  // key set again later stays in this set, which works because deletions are applied before
  // writes.
  if (!m_clearAll && !m_deleted.count(key)) m_deleted.emplace(key);
}

void CachedPrefsStore::DeleteAll() {
  m_values.clear();
  m_orderStale = true;
  m_deleted.clear();
  m_clearAll = true;
}

bool CachedPrefsStore::Save() {
  PrefsChanges changes;
  changes.clearAll = m_clearAll;
  // These are views into m_deleted's own strings, so that set must stay untouched until Persist
  // returns.
  changes.deleted.assign(m_deleted.begin(), m_deleted.end());
  // In key order, the order of the store's own index: each write lands next
  // to the last. The order is sorted again only after keys came or went.
  if (m_orderStale) {
    m_order.clear();
    for (auto& entry : m_values) m_order.push_back(&entry);
    std::sort(m_order.begin(), m_order.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    m_orderStale = false;
  }
  for (const auto* entry : m_order)
    if (entry->second.dirty) changes.written.emplace_back(entry->first, &entry->second.value);
  std::sort(changes.deleted.begin(), changes.deleted.end());
  if (changes.Empty()) return true;
  // On failure the dirty flags and deletions stay, so the next Save offers the same changes again.
  if (!Persist(changes)) return false;
  m_clearAll = false;
  m_deleted.clear();
  for (auto* entry : m_order) entry->second.dirty = false;
  return true;
}

std::vector<PrefEntry> CachedPrefsStore::Entries() const {
  std::vector<PrefEntry> entries;
  entries.reserve(m_values.size());
  for (const auto& [key, slot] : m_values) entries.push_back({key, slot.value});
  std::sort(entries.begin(), entries.end(),
            [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return entries;
}

void CachedPrefsStore::LoadSaved(std::string key, PrefValue value) {
  // The false marks the value as already saved, so the next Save does not write it back.
  m_values.insert_or_assign(std::move(key), Slot{std::move(value), false});
  m_orderStale = true;
}

} // namespace Engine
