// The attribution tracker's configuration, start and event outbox.
#include "Engine/Sdk/AttributionTracker.h"

#include "Engine/Core/Log.h"
#include "Engine/Json/JsonWriter.h"
#include "Engine/Platform/WallClock.h"

namespace Engine {

// Setters store the configuration under a mutex, Start copies the options and runs one attempt on
// the worker, and a successful completion sets the flag that lets events through. Both SendEvent
// forms end in Write, which builds one JSON line and hands it to the outbox. An app GUID has to be
// set before Start, and events sent before the attempt succeeds are dropped with an error line.
const char* TrackerEventTypeName(TrackerEventType type) {
  return type == TrackerEventType::AdView ? "AdView" : "Achievement";
}

std::optional<TrackerEventType> TrackerEventTypeNamed(std::string_view name) {
  // Compares against the names TrackerEventTypeName gives, so both directions agree; a new type
  // has to be added to this list to be found.
  for (TrackerEventType type : {TrackerEventType::AdView, TrackerEventType::Achievement})
    if (name == TrackerEventTypeName(type)) return type;
  return std::nullopt;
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

void AttributionTracker::Start(std::function<void()> onStarted) {
  SdkInitOptions options;
  {
    std::lock_guard lock(m_mutex);
    // Checked only here: Write reads the GUID again for each event, so a later SetAppGuid shows in
    // the events that follow.
    if (m_appGuid.empty()) {
      Log::Error("Attribution tracker: no app GUID; not started");
      return;
    }
    options = m_options;
  }
  const bool started = m_worker.Start(options, [this, onStarted = std::move(onStarted)](bool ok) {
    // The flag goes up before onStarted, so that callback can already send events; after a failed
    // attempt the callback is not run.
    if (ok) m_initialized.store(true);
    // Relies on the enum's order from None to Trace, so Debug and Trace log this line too.
    // LogLevel takes m_mutex, which Start has released by now.
    if (LogLevel() >= TrackerLogLevel::Info)
      Log::Info(ok ? "Attribution tracker: started" : "Attribution tracker: start failed");
    if (ok && onStarted) onStarted();
  });
  // The worker refuses a second attempt while one runs, and the refused call's onStarted is
  // dropped, not queued.
  if (!started) Log::Warning("Attribution tracker: Start called while starting; ignored");
}

void AttributionTracker::SendEvent(TrackerEventType type) { Write({}, type); }

bool AttributionTracker::SendEvent(std::string_view id, TrackerEventType type) { return Write(id, type); }

bool AttributionTracker::Write(std::string_view id, TrackerEventType type) {
  if (!IsInitialized()) {
    Log::Error(std::string("Attribution tracker: event before start, dropped: ") + TrackerEventTypeName(type));
    return false;
  }
  JsonWriter out;
  out.BeginObject();
  out.Key("appGuid");
  out.String(AppGuid());
  out.Key("event");
  out.String(TrackerEventTypeName(type));
  out.Key("time");
  out.String(WallClock::UtcNow().ToIsoString());
  if (!id.empty()) {
    out.Key("id");
    out.String(id);
  }
  out.EndObject();
  return id.empty() ? m_outbox.Append(out.Text()) : m_outbox.AppendOnce(id, out.Text());
}

void AttributionTracker::Reset() {
  // Joined before m_mutex is taken, since the completion locks it in LogLevel.
  m_worker.Stop();
  m_initialized.store(false);
  m_outbox.ForgetIds();
  std::lock_guard lock(m_mutex);
  m_options = {};
  m_appGuid.clear();
  m_logLevel = TrackerLogLevel::Warn;
  m_retrieveAttribution = false;
}

} // namespace Engine
