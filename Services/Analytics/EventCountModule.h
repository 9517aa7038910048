// Per-event push counters on the plain store, under "EventCount." + the
// event name; an absent counter is 0. The hub saves the store.
#pragma once
#include "Services/Data/IDataService.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vexa {

// The hub makes one when it binds its modules (ServicesController::
// EventCount()); every PushEvent counts its event here. The counts reach the
// disk with the store's next save.
class EventCountModule final {
public:
  // The start of every counter's store key.
  static constexpr std::string_view COUNT_PREFIX = "EventCount.";

  // Counts in `dataService` (shared, not null).
  explicit EventCountModule(std::shared_ptr<IDataService> dataService);

  // The store key of `eventID`'s counter: COUNT_PREFIX + eventID.
  std::string GetSaveKey(std::string_view eventID) const;
  // How many times `eventID` was pushed (0 for none).
  int GetCount(std::string_view eventID);
  // Stores the counter plus one and returns it.
  int IncreaseCount(std::string_view eventID);
  // Sets the counter back to 0.
  void ResetCount(std::string_view eventID);

private:
  std::shared_ptr<IDataService> m_Data;
};

} // namespace Vexa
