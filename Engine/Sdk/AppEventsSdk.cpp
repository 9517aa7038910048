// The app-events SDK's initialisation, activation and event outbox.
#include "Engine/Sdk/AppEventsSdk.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/WallClock.h"

namespace Engine {

AppEventsSdk& AppEventsSdk::Instance() {
  static AppEventsSdk sdk;
  return sdk;
}

AppEventsSdk::AppEventsSdk() : m_outbox(std::string(OUTBOX_FILE), "App events SDK") {}

void AppEventsSdk::Configure(SdkInitOptions options) {
  std::lock_guard lock(m_optionsMutex);
  m_options = std::move(options);
}

SdkInitOptions AppEventsSdk::Options() const {
  std::lock_guard lock(m_optionsMutex);
  return m_options;
}

void AppEventsSdk::Init(std::function<void()> onInitComplete) {
  const bool started = m_worker.Start(Options(), [this, onInitComplete = std::move(onInitComplete)](bool ok) {
    if (ok) m_initialized.store(true);
    if (onInitComplete) onInitComplete();
  });
  if (!started) Log::Warning("App events SDK: Init called while initialising; ignored");
}

void AppEventsSdk::ActivateApp() { m_activations.fetch_add(1); }

void AppEventsSdk::LogAppEvent(std::string_view eventName, float valueToSum, const EventParameters& parameters) {
  if (!IsInitialized()) {
    Log::Error("App events SDK: event before initialisation, dropped: " + std::string(eventName));
    return;
  }
  JsonWriter out;
  out.BeginObject();
  out.Key("name");
  out.String(eventName);
  out.Key("valueToSum");
  out.Float(valueToSum);
  out.Key("parameters");
  WriteEventParameters(out, parameters);
  out.Key("time");
  out.String(WallClock::UtcNow().ToIsoString());
  out.EndObject();
  m_outbox.Append(out.Text());
}

void AppEventsSdk::Reset() {
  m_worker.Stop();
  m_initialized.store(false);
  m_activations.store(0);
  Configure({});
}

} // namespace Engine
