// The JSON facility's entry points: compact JSON text of any serializable
// value, and values read back from standard or lenient (single-quoted) JSON.
// Failures throw Engine::JsonError, whose message names the path and problem.
#pragma once
#include "Engine/Json/Fields.h"

namespace Engine::Json {

template <JsonSerializable T> std::string ToJson(const T& value) {
  JsonWriter out;
  Write(out, value);
  return out.Take();
}

// Reads `text` into `value`; members missing from the text keep what `value`
// held. On error `value` is left unchanged.
template <JsonSerializable T> void FromJsonInto(std::string_view text, T& value) {
  if constexpr (JsonDetail::IsSharedPtr<T>::value || JsonDetail::IsOptional<T>::value) {
    // An empty text stands for a null reference.
    if (NumberText::TrimAsciiSpace(text).empty()) {
      value = T{};
      return;
    }
  }
  if (NumberText::TrimAsciiSpace(text).empty()) throw JsonError("empty text");
  const JsonDocument document(text);
  T result = value;
  Read(document.Root(), result);
  value = std::move(result);
}

// A default-constructed T read from `text`. For shared_ptr and optional, an
// empty text or "null" gives an empty result.
template <JsonSerializable T> T FromJson(std::string_view text) {
  T value{};
  FromJsonInto(text, value);
  return value;
}

} // namespace Engine::Json
