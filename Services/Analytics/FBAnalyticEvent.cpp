// The app-events sink's send, cache and flush.
#include "Services/Analytics/FBAnalyticEvent.h"

#include "Engine/Core/Log.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Text/NumberText.h"

namespace Vexa {

// Sends an event straight to the SDK once that is initialised and stores it in the outbox before
// then. A direct push leaves the outbox untouched; stored events go out only through
// PushCachedEvents, which hands the SDK their id and ready-made JSON.
void FBAnalyticEvent::PushEvent(std::string_view eventName, float value, const AnalyticParams& param) {
  Engine::AppEventsSdk& sdk = Engine::AppEventsSdk::Instance();
  if (!sdk.IsInitialized()) {
    Engine::Log::Info("Push Facebook Event Failed: " + std::string(eventName));
    m_Outbox->Append(kAppEventsSink, eventName, value, param);
    return;
  }
  Engine::Log::Info("Push Facebook Event: " + std::string(eventName) + ", " + Engine::NumberText::FormatFloat(value));
  sdk.LogAppEvent(eventName, value, param);
}

void FBAnalyticEvent::PushCachedEvents() {
  Engine::AppEventsSdk& sdk = Engine::AppEventsSdk::Instance();
  if (!sdk.IsInitialized()) return;
  const std::size_t waiting = m_Outbox->Waiting(kAppEventsSink).size();
  if (waiting == 0) return;
  Engine::Log::Info("Push Facebook CachedEvents: " + std::to_string(waiting));
  m_Outbox->Deliver(kAppEventsSink, [&sdk](const OutboxEvent& event) {
    Engine::Log::Info("Push Facebook Event: " + event.name + ", " + Engine::NumberText::FormatFloat(event.value));
    // The result goes back to Deliver: false ends the flush and keeps this event and the later
    // ones.
    return sdk.LogAppEvent(event.id, event.name, event.value, event.parameters);
  });
}

} // namespace Vexa
