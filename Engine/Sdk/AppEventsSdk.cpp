// The app-events SDK's initialisation, activation and event outbox.
#include "Engine/Sdk/AppEventsSdk.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/JsonWriter.h"
#include "Engine/Platform/WallClock.h"

namespace Engine {

// Init hands the worker one attempt, and Complete, which the worker runs when the attempt ends,
// publishes the outcome and then runs the handlers collected meanwhile. Both LogAppEvent forms go
// through Write, which refuses events until the initialised flag is set, then builds one JSON line
// for the outbox. The mutex covers the options, the handlers and the attempt flag, while the
// initialised flag and the activation count are atomics read without it.
AppEventsSdk& AppEventsSdk::Instance() {
  static AppEventsSdk sdk;
  return sdk;
}

AppEventsSdk::AppEventsSdk() : m_outbox(std::string(OUTBOX_FILE), "App events SDK") {}

void AppEventsSdk::Configure(SdkInitOptions options) {
  std::lock_guard lock(m_mutex);
  m_options = std::move(options);
}

SdkInitOptions AppEventsSdk::Options() const {
  std::lock_guard lock(m_mutex);
  return m_options;
}

void AppEventsSdk::Init(std::function<void()> onInitComplete) {
  SdkInitOptions options;
  {
    std::lock_guard lock(m_mutex);
    // Queued under the lock Complete swaps under, so the handler is either taken by the running
    // attempt or finds the flag cleared and starts a new one.
    m_initHandlers.push_back(std::move(onInitComplete));
    if (m_attemptRunning) return;
    m_attemptRunning = true;
    options = m_options;
  }
  m_worker.Join(); // the previous attempt's thread is past its handlers
  m_worker.Start(options, [this](bool ok) { Complete(ok); });
}

void AppEventsSdk::Complete(bool succeeded) {
  // Set before the handlers run, so they see the outcome; a failed attempt leaves an earlier
  // success standing.
  if (succeeded) m_initialized.store(true);
  std::vector<std::function<void()>> handlers;
  {
    std::lock_guard lock(m_mutex);
    // Taken out so that the handlers run without the lock and may call Options or Configure.
    handlers.swap(m_initHandlers);
    m_attemptRunning = false;
  }
  for (const auto& handler : handlers)
    if (handler) CallGuarded(nullptr, handler);
}

void AppEventsSdk::ActivateApp() { m_activations.fetch_add(1); }

void AppEventsSdk::LogAppEvent(std::string_view eventName, float valueToSum, const EventParameters& parameters) {
  Write({}, eventName, valueToSum, EventParametersToJson(parameters));
}

bool AppEventsSdk::LogAppEvent(std::string_view id, std::string_view eventName, float valueToSum,
                               std::string_view parametersJson) {
  return Write(id, eventName, valueToSum, parametersJson);
}

bool AppEventsSdk::Write(std::string_view id, std::string_view eventName, float valueToSum,
                         std::string_view parametersJson) {
  if (!IsInitialized()) {
    Log::Error("App events SDK: event before initialisation, dropped: " + std::string(eventName));
    return false;
  }
  JsonWriter out;
  out.BeginObject();
  out.Key("name");
  out.String(eventName);
  out.Key("valueToSum");
  out.Float(valueToSum);
  out.Key("parameters");
  out.Raw(parametersJson);
  out.Key("time");
  out.String(WallClock::UtcNow().ToIsoString());
  if (!id.empty()) {
    out.Key("id");
    out.String(id);
  }
  out.EndObject();
  return id.empty() ? m_outbox.Append(out.Text()) : m_outbox.AppendOnce(id, out.Text());
}

void AppEventsSdk::Reset() {
  // Stopped before the lock is taken: the thread being joined may be in Complete, waiting for
  // m_mutex.
  m_worker.Stop();
  m_initialized.store(false);
  m_activations.store(0);
  m_outbox.ForgetIds();
  std::lock_guard lock(m_mutex);
  m_options = {};
  m_attemptRunning = false;
  m_initHandlers.clear();
}

} // namespace Engine
