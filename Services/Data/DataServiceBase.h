// What the three stores share: the JSON service they are given, flag reads
// over their own integer read, records stored as JSON text through their own
// string write and read back through their own string read, and a Load that
// does nothing.
#pragma once
#include "Services/Data/IDataService.h"
#include "Services/Data/IJsonService.h"

#include <memory>
#include <string_view>

namespace Vexa {

class DataServiceBase : public IDataService {
public:
  using IDataService::GetObject;
  using IDataService::SetObject;

  // Stores the integer 1 or 0 through SetInt.
  void SetBool(std::string_view key, bool value) override;
  // Stores the JSON text through SetString.
  void SetObject(std::string_view key, const JsonValueView& value) override;
  // The integer read with default -1: -1 gives `defaultValue`, else non-zero.
  bool GetBool(std::string_view key, bool defaultValue) override;
  // GetString(key, "") goes to the JSON service as it is: for a missing value
  // the empty text gives an empty record pointer, or a JSON error for a value
  // type, and both read as absent.
  bool GetObject(std::string_view key, const JsonValueSlot& result) override;
  void Load(std::function<void()> callback) override;

protected:
  // `jsonService` must not be null; `storeName` names the store in log lines.
  DataServiceBase(std::shared_ptr<IJsonService> jsonService, std::string_view storeName);
  // Reads `text` into `result`; false when it holds JSON null or is not valid
  // JSON for the type (one warning line when the text was not empty).
  bool ReadObject(std::string_view key, std::string_view text, const JsonValueSlot& result);

private:
  std::shared_ptr<IJsonService> jsonService;
  std::string_view m_storeName;
};

} // namespace Vexa
