// The counter reads and writes.
#include "Services/Analytics/EventCountModule.h"

#include <limits>

namespace Vexa {

// Keeps no numbers in memory: each call builds the prefixed key and goes straight to the data
// service, so the store holds the only copy of a counter.
EventCountModule::EventCountModule(std::shared_ptr<IDataService> dataService) : m_Data(std::move(dataService)) {}

std::string EventCountModule::GetSaveKey(std::string_view eventID) const {
  return std::string(COUNT_PREFIX) + std::string(eventID);
}

int EventCountModule::GetCount(std::string_view eventID) { return m_Data->GetInt(GetSaveKey(eventID), 0); }

int EventCountModule::IncreaseCount(std::string_view eventID) {
  const std::string key = GetSaveKey(eventID);
  const int stored = m_Data->GetInt(key, 0);
  // A stored 4 becomes 5; a stored 2147483647 is written back unchanged, because adding one would
  // overflow a signed int.
  const int count = stored == std::numeric_limits<int>::max() ? stored : stored + 1; // stays at the top
  m_Data->SetInt(key, count);
  return count;
}

void EventCountModule::ResetCount(std::string_view eventID) { m_Data->SetInt(GetSaveKey(eventID), 0); }

} // namespace Vexa
