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

class IDataService {
public:
  virtual ~IDataService() = default;

  virtual void SetInt(std::string_view key, std::int32_t value) = 0;        // 0
  virtual void SetBool(std::string_view key, bool value) = 0;               // 1
  virtual void SetFloat(std::string_view key, float value) = 0;             // 2
  virtual void SetString(std::string_view key, std::string_view value) = 0; // 3
  // Slot 4: stores the JSON text of `value`.
  virtual void SetObject(std::string_view key, const JsonValueView& value) = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;             // 5
  virtual bool GetBool(std::string_view key, bool defaultValue) = 0;                            // 6
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;                         // 7
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;       // 8
  // Slot 9: reads the stored JSON text into `result`; false when nothing
  // valid is stored (the caller's default applies).
  virtual bool GetObject(std::string_view key, const JsonValueSlot& result) = 0;
  // Slot 10: writes all preferences to disk now.
  virtual void Save() = 0;
  // Slot 11: nothing to load in any store; `callback` is never called.
  virtual void Load(std::function<void()> callback) = 0;
  virtual bool HasKey(std::string_view key) = 0; // 12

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
