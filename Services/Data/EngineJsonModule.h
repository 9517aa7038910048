// An alternative JSON service with the coverage of the engine's own record
// utility: described records (or pointers to them) only; any other value is
// a JSON error. Nothing in the game builds it.
#pragma once
#include "Services/Data/IJsonService.h"

namespace Vexa {

class EngineJsonModule final : public IJsonService {
public:
  using IJsonService::FromJson;
  using IJsonService::ToJson;

  std::string ToJson(const JsonValueView& obj) override;
  void FromJson(std::string_view json, const JsonValueSlot& result) override;
};

} // namespace Vexa
