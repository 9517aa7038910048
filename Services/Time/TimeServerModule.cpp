// The time-server request routine, the automatic refresh loop, reading the
// reply (decimal Unix seconds) and the reads with their device fallbacks.
#include "Services/Time/TimeServerModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Http/Http.h"
#include "Engine/Platform/WallClock.h"
#include "Engine/Text/NumberText.h"
#include "Engine/Text/QuotedInput.h"
#include "Services/ServiceSettings.h"
#include "Services/Time/DateTimeText.h"

#include <stdexcept>

namespace Vexa {

std::string TimeServerModule::REQUEST_URL() { return ServiceSettings::TimeServerUrl(); }

TimeServerModule::TimeServerModule(Engine::Component* runner, std::shared_ptr<IJsonService> json)
    : serverURL(REQUEST_URL()), m_Runner(runner), m_Json(std::move(json)) {}

void TimeServerModule::SetServerURL(std::string_view url) {
  serverURL = std::string(url);
  Engine::Log::Info("Set server url: " + serverURL);
}

Engine::DateTime TimeServerModule::GetTimeNowToLocal() {
  return m_IsHaveServerResult ? m_NowToLocal : Engine::WallClock::LocalNow();
}

Engine::DateTime TimeServerModule::GetTimeNow() {
  return m_IsHaveServerResult ? m_Now : Engine::WallClock::UtcNow();
}

// A routine ended by its runner's deactivation no longer counts as in flight,
// so a later request can still go out.
bool TimeServerModule::IsRequestInFlight() const {
  return m_RequestRoutine && Engine::World::HasCurrent() &&
         Engine::World::Current().Routines().IsRunning(m_RequestRoutine);
}

void TimeServerModule::RequestTimeNow(std::function<void(bool)> callback) {
  if (IsRequestInFlight()) return;
  m_RequestRoutine = {};
  m_LastRequestTime = Engine::Time::realtimeSinceStartup();
  m_IsHaveServerResult = false;
  if (m_TimeCheckType == TimeCheckType::AllOffline) {
    RaiseCallbacks(callback, true);
    return;
  }
  Engine::Component* runner = m_Runner.Get();
  if (!runner) {
    Engine::Log::Error("Error get time server: the module's runner is gone");
    RaiseCallbacks(callback, false);
    return;
  }
  m_RequestRoutine = runner->StartCoroutine(IERequestTime(std::move(callback)));
}

void TimeServerModule::RaiseCallbacks(const std::function<void(bool)>& callback, bool result) const {
  if (callback) callback(m_TimeCheckType != TimeCheckType::AllOnline ? true : result);
}

Engine::Routine TimeServerModule::IERequestTime(std::function<void(bool)> callback) {
  Engine::HttpOptions options;
  options.timeoutSeconds = ServiceSettings::HttpTimeoutSeconds();
  options.maxBodyBytes = kMaxReplyBytes;
  const float start = Engine::Time::time();
  auto request = Engine::Http::Get(serverURL, options);
  co_await Engine::WaitForRequest(request);
  Engine::Log::Info("time run:" + Engine::NumberText::FormatFloat(Engine::Time::time() - start));
  bool result = false;
  if (request->IsNetworkError() || request->IsHttpError()) {
    Engine::Log::Warning("Error get time server: " + request->Error());
  } else {
    Engine::Log::Info("TimeServer: " + Engine::EscapedInput(request->Text()));
    result = ReadReply(request->Text());
  }
  RaiseCallbacks(callback, result);
  m_RequestRoutine = {};
}

// Whole seconds since 1970-01-01 UTC; a number that is no date-time (or whose
// local reading leaves the calendar) is refused like a body that is no number.
bool TimeServerModule::ReadReply(const std::string& body) {
  const auto seconds = Engine::NumberText::ParseInt<std::int64_t>(body);
  const auto utc = seconds ? Engine::DateTime::FromUnixSeconds(*seconds) : std::nullopt;
  if (!utc) {
    Engine::Log::Warning("error to long");
    return false;
  }
  try {
    m_NowToLocal = utc->ToLocal(Engine::WallClock::LocalOffsetMinutes(*utc));
    m_Now = m_NowToLocal.ToUtc();
  } catch (const std::out_of_range&) {
    Engine::Log::Warning("error to long");
    return false;
  }
  Engine::Log::Info("Time Server now:" + GeneralDateTimeText(m_Now));
  Engine::Log::Info("Time Server to Local now:" + GeneralDateTimeText(m_NowToLocal));
  m_IsHaveServerResult = true;
  return true;
}

void TimeServerModule::RequestTimeAuto(float delayTime, std::function<void(bool)> callback) {
  m_TimeDelayRequest = delayTime;
  Engine::Component* runner = m_Runner.Get();
  if (!runner) {
    Engine::Log::Error("Time server refresh not started: the module's runner is gone");
    return;
  }
  runner->StartCoroutine(IERequestTimeAuto(std::move(callback)));
}

// The first request one frame after the start, later ones once the interval
// has passed since the previous request started.
Engine::Routine TimeServerModule::IERequestTimeAuto(std::function<void(bool)> callback) {
  co_await Engine::NextFrame();
  for (;;) {
    if (m_LastRequestTime == 0 ||
        Engine::Time::realtimeSinceStartup() - m_LastRequestTime >= m_TimeDelayRequest)
      RequestTimeNow(callback);
    co_await Engine::NextFrame();
  }
}

} // namespace Vexa
