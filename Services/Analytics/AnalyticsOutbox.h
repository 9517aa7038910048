// Events that wait for their SDK (the app-events SDK, the attribution
// tracker), kept in the store the moment they arrive: one record under
// AnalyticsOutbox in the device store, saved at once with each event
// appended, so a run that ends (or is killed) before the SDK is ready leaves
// them for the next run. Each event names the SDK it waits for and has an id
// unique to the installation (a run's random token and a counter), which the
// SDK accepts once, so an event delivered and then left in the store by a
// kill is not delivered twice. Removed from the store once delivered.
#pragma once
#include "Engine/Json/Fields.h"
#include "Services/Analytics/AnalyticParams.h"
#include "Services/Data/IDataService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa {

// The SDKs events wait for; a stored event without one waits for the app-events SDK.
inline constexpr std::string_view kAppEventsSink = "app-events";
inline constexpr std::string_view kAttributionSink = "attribution";

// One waiting event: its id, name, value, its parameters as the compact JSON
// object they were rendered to when it was pushed, and the SDK it waits for.
struct OutboxEvent {
  std::string id;
  std::string name;
  float value = 1;
  std::string parameters;
  std::string sink{kAppEventsSink};

  static void DescribeFields(Engine::FieldList<OutboxEvent>& f) {
    f.Add("id", &OutboxEvent::id);
    f.Add("name", &OutboxEvent::name);
    f.Add("value", &OutboxEvent::value);
    f.Add("parameters", &OutboxEvent::parameters);
    f.Add("sink", &OutboxEvent::sink);
  }
};

class AnalyticsOutbox {
public:
  static constexpr std::string_view KEY = "AnalyticsOutbox";

  // Loads the events an earlier run left in `store` (not null).
  explicit AnalyticsOutbox(std::shared_ptr<IDataService> store);

  // Appends the event for `sink` with a new id and saves the store at once.
  void Append(std::string_view sink, std::string_view name, float value, const AnalyticParams& parameters);
  // The events waiting for `sink`, oldest first.
  std::vector<OutboxEvent> Waiting(std::string_view sink) const;
  // Hands the events waiting for `sink` to `send`, oldest first, up to the
  // first it could not take (false: that one and those after it stay), then
  // removes those delivered and saves the store. They leave the store after
  // they are sent: a kill in between sends them again in the next run, and
  // the SDK takes each id once.
  void Deliver(std::string_view sink, const std::function<bool(const OutboxEvent&)>& send);

private:
  void Store();

  std::shared_ptr<IDataService> m_Store;
  std::vector<OutboxEvent> m_Events;
  std::string m_RunToken; // random per run, so ids never repeat across runs
  std::uint64_t m_Next = 1;
};

} // namespace Vexa
