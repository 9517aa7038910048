// Loading, appending to and emptying the stored outbox.
#include "Services/Analytics/AnalyticsOutbox.h"

#include "Engine/Random/SeededRandom.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace Vexa {

// Keeps the waiting events as one list in memory and writes the whole list back to the store after
// each change. The constructor reloads it, Append extends it, and Deliver sends from a filtered
// copy and afterwards erases what was taken. A null store throws before anything is read.
AnalyticsOutbox::AnalyticsOutbox(std::shared_ptr<IDataService> store) : m_Store(std::move(store)) {
  if (!m_Store) throw std::invalid_argument("AnalyticsOutbox needs a data service");
  m_Events = m_Store->GetObject(KEY, std::vector<OutboxEvent>{});
  char token[17];
  std::snprintf(token, sizeof token, "%016llx",
                static_cast<unsigned long long>(Engine::SeededRandom::FromEntropy().NextBits()));
  m_RunToken = token;
}

void AnalyticsOutbox::Append(std::string_view sink, std::string_view name, float value,
                             const AnalyticParams& parameters) {
  m_Events.push_back({m_RunToken + "-" + std::to_string(m_Next++), std::string(name), value,
                      Engine::EventParametersToJson(parameters), std::string(sink)});
  Store();
}

std::vector<OutboxEvent> AnalyticsOutbox::Waiting(std::string_view sink) const {
  std::vector<OutboxEvent> waiting;
  std::copy_if(m_Events.begin(), m_Events.end(), std::back_inserter(waiting),
               [sink](const OutboxEvent& e) { return e.sink == sink; });
  return waiting;
}

void AnalyticsOutbox::Deliver(std::string_view sink, const std::function<bool(const OutboxEvent&)>& send) {
  std::vector<std::string> delivered;
  // Waiting returns copies, so a send that appends to the outbox does not disturb this loop.
  for (const OutboxEvent& event : Waiting(sink)) {
    if (!send(event)) break;
    delivered.push_back(event.id);
  }
  if (delivered.empty()) return;
  std::erase_if(m_Events, [&](const OutboxEvent& e) {
    // Matching by id rather than by position keeps events that were appended during the sending.
    return e.sink == sink && std::find(delivered.begin(), delivered.end(), e.id) != delivered.end();
  });
  Store();
}

void AnalyticsOutbox::Store() {
  m_Store->SetObject(KEY, m_Events);
  m_Store->Save();
}

} // namespace Vexa
