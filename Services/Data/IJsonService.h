// The JSON service: any serializable value to compact JSON text and back.
// The virtual operations take type-erased values; the templates are the
// typed calls that callers use.
#pragma once
#include "Services/Data/JsonValueRef.h"

#include <string>
#include <string_view>

namespace Vexa {

class IJsonService {
public:
  virtual ~IJsonService() = default;

  // Slot 0: the JSON text of `obj`.
  virtual std::string ToJson(const JsonValueView& obj) = 0;
  // Slot 1: reads `json` into `result`. Throws Engine::JsonError for text
  // that is not valid JSON for the value's type.
  virtual void FromJson(std::string_view json, const JsonValueSlot& result) = 0;

  // The compact JSON text of `obj` (its DescribeFields names, in order).
  template <Engine::JsonSerializable T> std::string ToJson(const T& obj) { return ToJson(JsonValueView(obj)); }
  // A T read from `json`; for a shared_ptr, the empty text and "null" give an
  // empty pointer, for a value type the empty text is an error.
  template <Engine::JsonSerializable T> T FromJson(std::string_view json) {
    T result{};
    FromJson(json, JsonValueSlot(result));
    return result;
  }
};

} // namespace Vexa
