// The app-events sink's send, cache and flush.
#include "Services/Analytics/FBAnalyticEvent.h"

#include "Engine/Core/Log.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Text/NumberText.h"

namespace Vexa {

void FBAnalyticEvent::PushEvent(std::string_view eventName, float value, const AnalyticParams& param) {
  Engine::AppEventsSdk& sdk = Engine::AppEventsSdk::Instance();
  if (!sdk.IsInitialized()) {
    Engine::Log::Info("Push Facebook Event Failed: " + std::string(eventName));
    m_Outbox.Append(eventName, value, param);
    return;
  }
  Engine::Log::Info("Push Facebook Event: " + std::string(eventName) + ", " + Engine::NumberText::FormatFloat(value));
  sdk.LogAppEvent(eventName, value, param);
}

void FBAnalyticEvent::PushCachedEvents() {
  Engine::AppEventsSdk& sdk = Engine::AppEventsSdk::Instance();
  const std::vector<OutboxEvent>& waiting = m_Outbox.Events();
  if (!sdk.IsInitialized() || waiting.empty()) return;
  Engine::Log::Info("Push Facebook CachedEvents: " + std::to_string(waiting.size()));
  // Sent before they leave the store: a kill in between sends them again in
  // the next run, and the SDK takes each id once.
  // An event the SDK could not take stays, with those after it.
  std::size_t delivered = 0;
  for (const OutboxEvent& event : waiting) {
    Engine::Log::Info("Push Facebook Event: " + event.name + ", " + Engine::NumberText::FormatFloat(event.value));
    if (!sdk.LogAppEvent(event.id, event.name, event.value, event.parameters)) break;
    ++delivered;
  }
  m_Outbox.RemoveFirst(delivered);
}

} // namespace Vexa
