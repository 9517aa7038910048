// JSON text through the engine's JSON facility.
#include "Services/Data/JsonSerializerModule.h"

namespace Vexa {

std::string JsonSerializerModule::ToJson(const JsonValueView& obj) { return obj.Write(); }

void JsonSerializerModule::FromJson(std::string_view json, const JsonValueSlot& result) { result.Read(json); }

} // namespace Vexa
