// The JSON service the game uses: the engine's JSON facility for any
// serializable value (records, numbers, texts, lists, maps, dates, null
// references), reading standard and single-quoted JSON.
#pragma once
#include "Services/Data/IJsonService.h"

namespace Vexa {

class JsonSerializerModule final : public IJsonService {
public:
  using IJsonService::FromJson;
  using IJsonService::ToJson;

  std::string ToJson(const JsonValueView& obj) override;
  void FromJson(std::string_view json, const JsonValueSlot& result) override;
};

} // namespace Vexa
