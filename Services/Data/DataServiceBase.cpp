// The operations every store performs the same way.
#include "Services/Data/DataServiceBase.h"

#include "Engine/Core/Log.h"
#include "Engine/Text/NumberText.h"

#include <stdexcept>

namespace Vexa {

// Builds flags and records on the integer and string operations that each derived store supplies,
// so a store's own encoding applies to them too. Records pass through the JSON service on the way
// in and through ReadObject on the way out, where unreadable text becomes false rather than an
// exception. The constructor rejects a null service because the later calls dereference it
// unchecked.
DataServiceBase::DataServiceBase(std::shared_ptr<IJsonService> json, std::string_view storeName)
    : jsonService(std::move(json)), m_storeName(storeName) {
  if (!jsonService) throw std::invalid_argument(std::string(storeName) + " needs a JSON service");
}

void DataServiceBase::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

void DataServiceBase::SetObject(std::string_view key, const JsonValueView& value) {
  SetString(key, jsonService->ToJson(value));
}

bool DataServiceBase::GetBool(std::string_view key, bool defaultValue) {
  // SetBool writes only 1 or 0, which leaves -1 free to mean a missing key.
  const std::int32_t stored = GetInt(key, -1);
  return stored == -1 ? defaultValue : stored != 0;
}

bool DataServiceBase::GetObject(std::string_view key, const JsonValueSlot& result) {
  return ReadObject(key, GetString(key, ""), result);
}

void DataServiceBase::Load(std::function<void()>) {}

bool DataServiceBase::ReadObject(std::string_view key, std::string_view text, const JsonValueSlot& result) {
  // A stored null is no record: the caller's default, whatever the type.
  if (Engine::NumberText::TrimAsciiSpace(text) == "null") return false;
  try {
    jsonService->FromJson(text, result);
    return true;
  } catch (const Engine::JsonError& e) {
    // Empty text is how GetObject passes on a missing key, so it stays silent.
    if (!text.empty())
      Engine::Log::Warning(std::string(m_storeName) + ": the value of \"" + std::string(key) +
                           "\" does not read as the record asked for (" + e.what() + "); using the default");
    return false;
  }
}

} // namespace Vexa
