// The attribution tracker SDK: configuration (app GUID, log level, attribution
// retrieval), asynchronous start completing on the SDK's own thread, an
// initialised flag, and standard events appended to attribution.jsonl in the
// data folder: {"appGuid":..,"event":"AdView"|"Achievement","time":"<UTC ISO 8601>"},
// an event sent with an id also with "id":".." last, accepted once per id
// (see SdkOutbox).
#pragma once
#include "Engine/Sdk/SdkInitWorker.h"
#include "Engine/Sdk/SdkOutbox.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class TrackerLogLevel { None, Error, Warn, Info, Debug, Trace };
enum class TrackerEventType { AdView, Achievement };

// "AdView", "Achievement".
const char* TrackerEventTypeName(TrackerEventType type);
// The type so named; none for another name.
std::optional<TrackerEventType> TrackerEventTypeNamed(std::string_view name);

class AttributionTracker {
public:
  static constexpr std::string_view OUTBOX_FILE = "attribution.jsonl";

  static AttributionTracker& Instance();

  // How the next start behaves (delay, failure, test latch).
  void Configure(SdkInitOptions options);

  void SetAppGuid(std::string appGuid);
  void SetLogLevel(TrackerLogLevel level);
  void SetRetrieveAttribution(bool retrieve);
  std::string AppGuid() const;
  TrackerLogLevel LogLevel() const;
  bool RetrievesAttribution() const;

  // Starts the tracker with the configuration set so far; the initialised
  // flag is set on the SDK's thread when the attempt succeeds (with log level
  // Info or finer, one line tells the outcome). Without an app GUID, or while
  // an attempt runs: one error or warning line, nothing started.
  // `onStarted` runs on the SDK's thread once the flag is set.
  void Start(std::function<void()> onStarted = {});
  bool IsInitialized() const { return m_initialized.load(); }
  // Appends the event to the outbox. Before initialisation: one error line,
  // nothing written.
  void SendEvent(TrackerEventType type);
  // The same for an event kept while the tracker was not started, with its
  // `id`: true once the event is in the outbox file (written now, or already
  // there under this id), false when it could not be.
  bool SendEvent(std::string_view id, TrackerEventType type);
  std::string OutboxPath() const { return m_outbox.Path(); }

  // Waits until a running start has completed (tests).
  void WaitForStart() { m_worker.Join(); }
  // Ends a running attempt without completing it and waits for its thread,
  // so that no SDK thread outlives the program's main (see SdkAttempts.h).
  void StopAttempt() { m_worker.Stop(); }
  // Back to a fresh tracker: pending start stopped, no configuration.
  void Reset();

private:
  AttributionTracker();

  bool Write(std::string_view id, TrackerEventType type);

  mutable std::mutex m_mutex;
  SdkInitOptions m_options;  // guarded by m_mutex
  std::string m_appGuid;     // guarded by m_mutex
  TrackerLogLevel m_logLevel = TrackerLogLevel::Warn; // guarded by m_mutex
  bool m_retrieveAttribution = false;                 // guarded by m_mutex
  std::atomic<bool> m_initialized{false};
  SdkOutbox m_outbox;
  SdkInitWorker m_worker; // last: stopped before the rest goes
};

} // namespace Engine
