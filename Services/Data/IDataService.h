// A key-value store of the game (plain or encoded) over the platform's stored
// preferences. The virtual operations are in the interface's slot order;
// SetObject/GetObject templates are the typed record calls.
#pragma once
#include "Services/Data/JsonValueRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa {

// The hub hands out three (DataNormal, DataSecure, DataRemote) and owns
// them. A write changes the preferences in memory; it reaches the disk at
// the next Save, which the save points (pause, quit, a claim) run, so a game
// rarely calls Save itself. A key is any text; each store keeps its own
// names for it (the secure store digests them). Reads of a missing key give
// the caller's default. Main thread only.
class IDataService {
public:
  virtual ~IDataService() = default;

  // Slot 0: stores `value` under `key`, replacing what was there.
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  // Slot 1: stores `value` (as the integer 1 or 0).
  virtual void SetBool(std::string_view key, bool value) = 0;
  // Slot 2: stores `value`.
  virtual void SetFloat(std::string_view key, float value) = 0;
  // Slot 3: stores the text `value` (any bytes).
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // Slot 4: stores the JSON text of `value`.
  virtual void SetObject(std::string_view key, const JsonValueView& value) = 0;
  // Slot 5: the stored integer, or `defaultValue` when the key is missing.
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
  // Slot 6: the stored flag, or `defaultValue` when the key is missing.
  virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
  // Slot 7: the stored number, or `defaultValue` when the key is missing.
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;
  // Slot 8: the stored text, or `defaultValue` when the key is missing.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  // Slot 9: reads the stored JSON text into `result`; false when nothing
  // valid is stored (the caller's default applies).
  virtual bool GetObject(std::string_view key, const JsonValueSlot& result) = 0;
  // Slot 10: writes all preferences to disk now (every store shares them);
  // a failed write is one error line and the changes stay pending. Prefer
  // SavePoint::Save, which first lets every record owner write.
  virtual void Save() = 0;
  // Slot 11: nothing to load in any store; `callback` is never called.
  virtual void Load(std::function<void()> callback) = 0;
  // Slot 12: whether anything is stored under `key`.
  virtual bool HasKey(std::string_view key) = 0;

  // Stores `value` as JSON text (its DescribeFields names); read it back with
  // GetObject<T>.
  template <Engine::JsonSerializable T> void SetObject(std::string_view key, const T& value) {
    SetObject(key, JsonValueView(value));
  }
  // The stored record, or `defaultValue` itself (the same instance for a
  // shared_ptr) when the key is missing, holds "null" or holds text that is
  // not valid JSON for T.
  template <Engine::JsonSerializable T> T GetObject(std::string_view key, T defaultValue) {
    T result{};
    if (!GetObject(key, JsonValueSlot(result))) return defaultValue;
    if constexpr (Engine::JsonDetail::IsSharedPtr<T>::value || Engine::JsonDetail::IsOptional<T>::value) {
      if (!result) return defaultValue;
    }
    return result;
  }
};

} // namespace Vexa
