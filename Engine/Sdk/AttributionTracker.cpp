// The attribution tracker's configuration, start and event outbox.
#include "Engine/Sdk/AttributionTracker.h"

#include "Engine/Core/Log.h"
#include "Engine/Json/JsonWriter.h"
#include "Engine/Platform/WallClock.h"

namespace Engine {

// Configuration lives under one mutex and is read when needed: Start copies the options out and
// hands them to the worker. The completion then sets the atomic initialised flag on the worker's
// thread. SendEvent checks that flag before it builds a JSON line and appends it to the outbox.
// SetAppGuid has to come before Start, because an empty GUID makes Start return early.
const char* TrackerEventTypeName(TrackerEventType type) {
  return type == TrackerEventType::AdView ? "AdView" : "Achievement";
}

AttributionTracker& AttributionTracker::Instance() {
  static AttributionTracker tracker;
  return tracker;
}

AttributionTracker::AttributionTracker() : m_outbox(std::string(OUTBOX_FILE), "Attribution tracker") {}

void AttributionTracker::Configure(SdkInitOptions options) {
  std::lock_guard lock(m_mutex);
  m_options = std::move(options);
}

void AttributionTracker::SetAppGuid(std::string appGuid) {
  std::lock_guard lock(m_mutex);
  m_appGuid = std::move(appGuid);
}

void AttributionTracker::SetLogLevel(TrackerLogLevel level) {
  std::lock_guard lock(m_mutex);
  m_logLevel = level;
}

void AttributionTracker::SetRetrieveAttribution(bool retrieve) {
  std::lock_guard lock(m_mutex);
  m_retrieveAttribution = retrieve;
}

std::string AttributionTracker::AppGuid() const {
  std::lock_guard lock(m_mutex);
  return m_appGuid;
}

TrackerLogLevel AttributionTracker::LogLevel() const {
  std::lock_guard lock(m_mutex);
  return m_logLevel;
}

bool AttributionTracker::RetrievesAttribution() const {
  std::lock_guard lock(m_mutex);
  return m_retrieveAttribution;
}

void AttributionTracker::Start() {
  SdkInitOptions options;
  {
    std::lock_guard lock(m_mutex);
    if (m_appGuid.empty()) {
      Log::Error("Attribution tracker: no app GUID; not started");
      return;
    }
    options = m_options;
  }
  const bool started = m_worker.Start(options, [this](bool ok) {
    if (ok) m_initialized.store(true);
    // Levels are ordered from None to Trace, so Info, Debug and Trace report the outcome while the
    // default Warn stays silent.
    if (LogLevel() >= TrackerLogLevel::Info)
      Log::Info(ok ? "Attribution tracker: started" : "Attribution tracker: start failed");
  });
  if (!started) Log::Warning("Attribution tracker: Start called while starting; ignored");
}

void AttributionTracker::SendEvent(TrackerEventType type) {
  if (!IsInitialized()) {
    Log::Error(std::string("Attribution tracker: event before start, dropped: ") + TrackerEventTypeName(type));
    return;
  }
  JsonWriter out;
  out.BeginObject();
  out.Key("appGuid");
  // Read at send time, so a GUID set after Start shows up in later events.
  out.String(AppGuid());
  out.Key("event");
  out.String(TrackerEventTypeName(type));
  out.Key("time");
  out.String(WallClock::UtcNow().ToIsoString());
  out.EndObject();
  m_outbox.Append(out.Text());
}

void AttributionTracker::Reset() {
  // Stopped before the mutex is taken: a completion already running calls LogLevel(), which locks
  // m_mutex, so joining with the lock held would deadlock. The flag is cleared after the join so
  // that such a completion cannot set it again.
  m_worker.Stop();
  m_initialized.store(false);
  std::lock_guard lock(m_mutex);
  m_options = {};
  m_appGuid.clear();
  m_logLevel = TrackerLogLevel::Warn;
  m_retrieveAttribution = false;
}

} // namespace Engine
