// The hub's analytics: the sinks built at start-up, and the fan-out that adds
// the per-event count, the retention counters and the custom parameters
// before every sink receives the event.
#include "Services/ServicesController.h"

#include "Engine/Platform/Application.h"
#include "Services/Analytics/AnalyticEventMock.h"
#include "Services/Analytics/FBAnalyticEvent.h"
#include "Services/Analytics/KochavaAnalyticModule.h"

namespace Vexa {

void ServicesController::InitAnalytics() {
  if (Engine::Application::IsEditor() || config->IsTestNoAnalytic) {
    m_ListAnalytics.push_back(std::make_shared<AnalyticEventMock>());
    return;
  }
  // One outbox for every SDK's waiting events, in the device store.
  auto outbox = std::make_shared<AnalyticsOutbox>(m_DataSecure);
  m_ListAnalytics.push_back(std::make_shared<FBAnalyticEvent>(outbox));
  m_KochavaAnalytic = std::make_shared<KochavaAnalyticModule>(config->kochavaConfig.androidID,
                                                              config->kochavaConfig.iosID, outbox);
  m_ListAnalytics.push_back(m_KochavaAnalytic);
}

void ServicesController::PushEvent(const AnalyticEvent& evt) {
  const std::string name = evt.Name();
  const float value = evt.GetValue();
  AnalyticParams param = evt.GetParams();
  PushEvent(name, value, &param);
}

void ServicesController::PushEvent(std::string_view eventName, float value, AnalyticParams* param) {
  BindIfNeeded();
  AnalyticParams fresh;
  // A caller's map is changed in place and keeps the added keys; null selects the empty local map.
  AnalyticParams& p = param ? *param : fresh;
  // Counted once per event, before the loop, so the sinks all receive the same number.
  p.insert_or_assign("count", m_EventCount->IncreaseCount(eventName));
  p.insert_or_assign("Dx", m_Retention->GetCountDate());
  p.insert_or_assign("Dy", m_Retention->GetCountDay());
  if (const auto& custom = m_ServiceData->dictCustomParams) {
    const auto entry = custom->find(std::string(eventName));
    // An entry that holds an empty function adds nothing.
    if (entry != custom->end() && entry->second)
      for (auto& [key, extra] : entry->second())
        p.insert_or_assign(key, std::move(extra));
  }
  for (const auto& sink : m_ListAnalytics)
    sink->PushEvent(eventName, value, p);
}

void ServicesController::PushCachedEvents() {
  for (const auto& sink : m_ListAnalytics)
    sink->PushCachedEvents();
}

void ServicesController::SetUserProperty(std::string_view name, std::string_view property) {
  for (const auto& sink : m_ListAnalytics)
    sink->SetUserProperty(name, property);
}

} // namespace Vexa
