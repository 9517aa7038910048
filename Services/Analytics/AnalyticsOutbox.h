// Events that wait for their SDK, kept in the store the moment they arrive:
// one record under AnalyticsOutbox in the device store, saved at once with
// each event appended, so a run that ends (or is killed) before the SDK is
// ready leaves them for the next run. Each event has an id unique to the
// installation (a run's random token and a counter), which the SDK accepts
// once, so an event delivered and then left in the store by a kill is not
// delivered twice. Removed from the store once delivered.
#pragma once
#include "Engine/Json/Fields.h"
#include "Services/Analytics/AnalyticParams.h"
#include "Services/Data/IDataService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa {

// One waiting event: its id, name, value and its parameters as the compact
// JSON object they were rendered to when it was pushed.
struct OutboxEvent {
  std::string id;
  std::string name;
  float value = 1;
  std::string parameters;

  static void DescribeFields(Engine::FieldList<OutboxEvent>& f) {
    f.Add("id", &OutboxEvent::id);
    f.Add("name", &OutboxEvent::name);
    f.Add("value", &OutboxEvent::value);
    f.Add("parameters", &OutboxEvent::parameters);
  }
};

class AnalyticsOutbox {
public:
  static constexpr std::string_view KEY = "AnalyticsOutbox";

  // Loads the events an earlier run left in `store` (not null).
  explicit AnalyticsOutbox(std::shared_ptr<IDataService> store);

  // Appends the event with a new id and saves the store at once.
  void Append(std::string_view name, float value, const AnalyticParams& parameters);
  // The waiting events, oldest first.
  const std::vector<OutboxEvent>& Events() const { return m_Events; }
  // Removes the oldest `count` events (those delivered) and saves the store.
  void RemoveFirst(std::size_t count);

private:
  void Store();

  std::shared_ptr<IDataService> m_Store;
  std::vector<OutboxEvent> m_Events;
  std::string m_RunToken; // random per run, so ids never repeat across runs
  std::uint64_t m_Next = 1;
};

} // namespace Vexa
