// A record field that holds run-time state only: its JSON is always null and
// a stored value of any kind is skipped on reading, so it never fails a read.
#pragma once
#include "Engine/Json/Fields.h"

namespace Vexa {

struct RuntimeOnlyField {
  static void DescribeFields(Engine::FieldList<RuntimeOnlyField>&) {}
};

} // namespace Vexa

namespace Engine::Json {
template <> inline void Write<Vexa::RuntimeOnlyField>(JsonWriter& out, const Vexa::RuntimeOnlyField&) { out.Null(); }
template <> inline void Read<Vexa::RuntimeOnlyField>(const JsonNode&, Vexa::RuntimeOnlyField&) {}
} // namespace Engine::Json
