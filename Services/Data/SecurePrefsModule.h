// The device store: every value goes through SecurityPrefs (digested key
// names, enciphered values with a digest checked on every read).
#pragma once
#include "Services/Data/DataServiceBase.h"

namespace Vexa {

class SecurePrefsModule final : public DataServiceBase {
public:
  // `jsonService` serves SetObject and GetObject; it must not be null.
  explicit SecurePrefsModule(std::shared_ptr<IJsonService> jsonService);

  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void Save() override;
  bool HasKey(std::string_view key) override;
};

} // namespace Vexa
