// Record-only JSON text through the engine's JSON facility.
#include "Services/Data/EngineJsonModule.h"

namespace Vexa {
namespace {
// Passes records to the type-erased JSON references and rejects other values before any text is
// written or read.
constexpr const char* kRecordsOnly = "the engine's JSON utility handles records only";
}

std::string EngineJsonModule::ToJson(const JsonValueView& obj) {
  if (!obj.IsRecord()) throw Engine::JsonError(kRecordsOnly);
  return obj.Write();
}

void EngineJsonModule::FromJson(std::string_view json, const JsonValueSlot& result) {
  // Checked first, so a rejected slot keeps its value.
  if (!result.IsRecord()) throw Engine::JsonError(kRecordsOnly);
  result.Read(json);
}

} // namespace Vexa
