// Per-event push counters on the plain store, under "EventCount." + the
// event name; an absent counter is 0. The hub saves the store.
#pragma once
#include "Services/Data/IDataService.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vexa {

class EventCountModule final {
public:
  static constexpr std::string_view COUNT_PREFIX = "EventCount.";

  explicit EventCountModule(std::shared_ptr<IDataService> dataService);

  std::string GetSaveKey(std::string_view eventID) const;
  int GetCount(std::string_view eventID);
  // Stores the counter plus one and returns it.
  int IncreaseCount(std::string_view eventID);
  void ResetCount(std::string_view eventID);

private:
  std::shared_ptr<IDataService> m_Data;
};

} // namespace Vexa
