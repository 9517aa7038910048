// The app-events sink's send, cache and flush.
#include "Services/Analytics/FBAnalyticEvent.h"

#include "Engine/Core/Log.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Text/NumberText.h"

namespace Vexa {

// Sends events straight through once the SDK is initialised and queues them before that.
// PushCachedEvents replays the queue through PushEvent, so queued and live events share one send
// path. The queue is held in memory only, and nothing here starts a flush by itself.
void FBAnalyticEvent::PushEvent(std::string_view eventName, float value, const AnalyticParams& param) {
  Engine::AppEventsSdk& sdk = Engine::AppEventsSdk::Instance();
  if (!sdk.IsInitialized()) {
    Engine::Log::Info("Push Facebook Event Failed: " + std::string(eventName));
    m_ListCachedEvents.push_back({std::string(eventName), value, param});
    return;
  }
  Engine::Log::Info("Push Facebook Event: " + std::string(eventName) + ", " + Engine::NumberText::FormatFloat(value));
  sdk.LogAppEvent(eventName, value, param);
}

void FBAnalyticEvent::PushCachedEvents() {
  if (!Engine::AppEventsSdk::Instance().IsInitialized() || m_ListCachedEvents.empty()) return;
  Engine::Log::Info("Push Facebook CachedEvents: " + std::to_string(m_ListCachedEvents.size()));
  // Taken out first: a push that finds the SDK not ready caches again.
  std::vector<AnalyticEventData> cached = std::move(m_ListCachedEvents);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly before the loop,
  // during which PushEvent may append to it again.
  m_ListCachedEvents.clear();
  for (const AnalyticEventData& event : cached)
    PushEvent(event.eventName, event.value, event.param);
}

} // namespace Vexa
