// Server time over HTTP: one request at a time (each with a time limit), an
// automatic refresh at a fixed real-time interval, the last reply kept as a
// UTC and a local date-time, and the check mode deciding what callers hear.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Services/Data/IJsonService.h"
#include "Services/Time/ITimeServer.h"

#include <memory>
#include <string>

namespace Vexa {

class TimeServerModule final : public ITimeServer {
public:
  // The default endpoint: the setting time_server.url.
  static std::string REQUEST_URL();
  // Largest reply accepted; a longer one fails the request.
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  // `runner` carries the request routines (the hub); they end with it.
  TimeServerModule(Engine::Component* runner, std::shared_ptr<IJsonService> json);

  void SetCheckType(TimeCheckType checkType) override { m_TimeCheckType = checkType; }
  void RequestTimeAuto(float delayTime, std::function<void(bool)> callback) override;
  // Dropped silently (callback not called) while a request is in flight.
  void RequestTimeNow(std::function<void(bool)> callback) override;
  bool IsHaveTimeNow() override { return m_IsHaveServerResult; }
  // The last server time, else the device's current local time.
  Engine::DateTime GetTimeNowToLocal() override;
  // The last server time in UTC, else the device's current UTC time.
  Engine::DateTime GetTimeNow() override;
  void SetServerURL(std::string_view url) override;

  std::string serverURL;

private:
  Engine::Routine IERequestTime(std::function<void(bool)> callback);
  Engine::Routine IERequestTimeAuto(std::function<void(bool)> callback);
  // Takes a reply body; false (after the log line) when it is not a time.
  bool ReadReply(const std::string& body);
  void RaiseCallbacks(const std::function<void(bool)>& callback, bool result) const;
  bool IsRequestInFlight() const;

  Engine::Ref<Engine::Component> m_Runner;
  bool m_IsHaveServerResult = false;
  Engine::DateTime m_NowToLocal;
  Engine::DateTime m_Now;
  std::shared_ptr<IJsonService> m_Json;
  Engine::RoutineHandle m_RequestRoutine;
  float m_LastRequestTime = 0;
  float m_TimeDelayRequest = 0;
  TimeCheckType m_TimeCheckType = TimeCheckType::AllOffline;
};

} // namespace Vexa
