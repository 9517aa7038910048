// The app-events SDK: asynchronous initialisation completing on the SDK's own
// thread, an initialised flag, app activation, and app events appended to
// app_events.jsonl in the data folder as one JSON object per line:
// {"name":..,"valueToSum":..,"parameters":{..},"time":"<UTC ISO 8601>"}, an
// event sent with an id also with "id":".." last, accepted once per id (see
// SdkOutbox).
#pragma once
#include "Engine/Sdk/EventParameters.h"
#include "Engine/Sdk/SdkInitWorker.h"
#include "Engine/Sdk/SdkOutbox.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AppEventsSdk {
public:
  static constexpr std::string_view OUTBOX_FILE = "app_events.jsonl";

  // The process-wide SDK.
  static AppEventsSdk& Instance();

  // How the next initialisation behaves (delay, failure, test latch).
  void Configure(SdkInitOptions options);
  SdkInitOptions Options() const;

  // Starts initialising. `onInitComplete` runs on the SDK's thread when the
  // attempt ends, with IsInitialized() then telling the outcome. A call while
  // an attempt runs joins it: its handler runs too, after the earlier ones.
  // Handlers must not call Init themselves.
  void Init(std::function<void()> onInitComplete);
  bool IsInitialized() const { return m_initialized.load(); }
  // Marks the start of an app session; counted.
  void ActivateApp();
  int ActivationCount() const { return m_activations.load(); }
  // Appends the event to the outbox. Before initialisation: one error line,
  // nothing written.
  void LogAppEvent(std::string_view eventName, float valueToSum, const EventParameters& parameters);
  // The same for an event kept while the SDK was not ready: its parameters
  // as the compact JSON object they were rendered to then, and its `id`.
  // True once the event is in the outbox file: written now, or already
  // there under this id (then not again); false when it could not be.
  bool LogAppEvent(std::string_view id, std::string_view eventName, float valueToSum, std::string_view parametersJson);
  std::string OutboxPath() const { return m_outbox.Path(); }

  // Waits until a running initialisation has completed (tests).
  void WaitForInit() { m_worker.Join(); }
  // Ends a running attempt without completing it and waits for its thread,
  // so that no SDK thread outlives the program's main (see SdkAttempts.h).
  void StopAttempt() { m_worker.Stop(); }
  // Back to a fresh SDK: a pending attempt stopped without completing, not
  // initialised, no activations, default options.
  void Reset();

private:
  AppEventsSdk();

  void Complete(bool succeeded);
  bool Write(std::string_view id, std::string_view eventName, float valueToSum, std::string_view parametersJson);

  mutable std::mutex m_mutex;
  SdkInitOptions m_options;                          // guarded by m_mutex
  bool m_attemptRunning = false;                     // guarded by m_mutex
  std::vector<std::function<void()>> m_initHandlers; // guarded by m_mutex
  std::atomic<bool> m_initialized{false};
  std::atomic<int> m_activations{0};
  SdkOutbox m_outbox;
  SdkInitWorker m_worker; // last: stopped before the rest goes
};

} // namespace Engine
