// The stored-preferences interface: string keys with a typed value each
// (32-bit int, 32-bit float, string), readable at once, on disk after Save.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

enum class PrefType { Int, Float, String };
using PrefValue = std::variant<std::int32_t, float, std::string>;

PrefType TypeOf(const PrefValue& value);
// "int", "float", "string" (also the type text stored on disk).
const char* PrefTypeName(PrefType type);

struct PrefEntry {
  std::string key;
  PrefValue value;
};

class PrefsBackend {
public:
  virtual ~PrefsBackend() = default;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  // The value stored under `key`, or nullptr; valid until the next change.
  virtual const PrefValue* Find(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes every change since the last successful save; false (after one
  // error line) when that failed, in which case the changes stay pending.
  virtual bool Save() = 0;
  // Every key with its value, sorted by key (the raw listing).
  virtual std::vector<PrefEntry> Entries() const = 0;
};

} // namespace Engine
