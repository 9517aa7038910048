// The plain store: keys and values reach the platform preferences unchanged;
// a flag is the integer 1 or 0, a record its JSON text.
#pragma once
#include "Services/Data/DataServiceBase.h"

namespace Vexa {

class PrefsModule final : public DataServiceBase {
public:
  // `jsonService` serves SetObject and GetObject; it must not be null.
  explicit PrefsModule(std::shared_ptr<IJsonService> jsonService);

  using IDataService::GetObject;

  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  // An empty stored text is absent without asking the JSON service.
  bool GetObject(std::string_view key, const JsonValueSlot& result) override;
  void Save() override;
  bool HasKey(std::string_view key) override;
};

} // namespace Vexa
