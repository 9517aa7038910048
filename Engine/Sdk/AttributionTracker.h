// The attribution tracker SDK: configuration (app GUID, log level, attribution
// retrieval), asynchronous start completing on the SDK's own thread, an
// initialised flag, and standard events appended to attribution.jsonl in the
// data folder: {"appGuid":..,"event":"AdView"|"Achievement","time":"<UTC ISO 8601>"}.
#pragma once
#include "Engine/Sdk/SdkInitWorker.h"
#include "Engine/Sdk/SdkOutbox.h"

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

namespace Engine {

enum class TrackerLogLevel { None, Error, Warn, Info, Debug, Trace };
enum class TrackerEventType { AdView, Achievement };

// "AdView", "Achievement".
const char* TrackerEventTypeName(TrackerEventType type);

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
  void Start();
  bool IsInitialized() const { return m_initialized.load(); }
  // Appends the event to the outbox. Before initialisation: one error line,
  // nothing written.
  void SendEvent(TrackerEventType type);
  std::string OutboxPath() const { return m_outbox.Path(); }

  // Waits until a running start has completed (tests).
  void WaitForStart() { m_worker.Join(); }
  // Back to a fresh tracker: pending start stopped, no configuration.
  void Reset();

private:
  AttributionTracker();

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
