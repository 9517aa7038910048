// Loading, appending to and emptying the stored outbox.
#include "Services/Analytics/AnalyticsOutbox.h"

#include "Engine/Random/SeededRandom.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Vexa {

AnalyticsOutbox::AnalyticsOutbox(std::shared_ptr<IDataService> store) : m_Store(std::move(store)) {
  if (!m_Store) throw std::invalid_argument("AnalyticsOutbox needs a data service");
  m_Events = m_Store->GetObject(KEY, std::vector<OutboxEvent>{});
  char token[17];
  std::snprintf(token, sizeof token, "%016llx",
                static_cast<unsigned long long>(Engine::SeededRandom::FromEntropy().NextBits()));
  m_RunToken = token;
}

void AnalyticsOutbox::Append(std::string_view name, float value, const AnalyticParams& parameters) {
  m_Events.push_back({m_RunToken + "-" + std::to_string(m_Next++), std::string(name), value,
                      Engine::EventParametersToJson(parameters)});
  Store();
}

void AnalyticsOutbox::RemoveFirst(std::size_t count) {
  m_Events.erase(m_Events.begin(), m_Events.begin() + static_cast<std::ptrdiff_t>(std::min(count, m_Events.size())));
  Store();
}

void AnalyticsOutbox::Store() {
  m_Store->SetObject(KEY, m_Events);
  m_Store->Save();
}

} // namespace Vexa
