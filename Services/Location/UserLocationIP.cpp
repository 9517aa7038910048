// The location request routine, reading its reply, and the region lookup.
#include "Services/Location/UserLocationIP.h"

#include "Engine/Core/Log.h"
#include "Engine/Http/Http.h"
#include "Engine/Platform/Application.h"
#include "Services/ServiceSettings.h"

#include <cctype>

namespace Vexa {

void UserLocationIP::CountryInfoIP::DescribeFields(Engine::FieldList<CountryInfoIP>& f) {
  f.Add("ipAddress", &CountryInfoIP::ipAddress);
  f.Add("countryCode", &CountryInfoIP::countryCode);
  f.Add("countryName", &CountryInfoIP::countryName);
  f.Add("region", &CountryInfoIP::region);
}

std::string UserLocationIP::REQUEST_INFO_URL() { return ServiceSettings::LocationUrl(); }
std::string UserLocationIP::REQUEST_INFO_URL_2() { return ServiceSettings::LocationCountryUrl(); }

UserLocationIP::UserLocationIP(Engine::Component* runner, std::shared_ptr<IJsonService> jsoner)
    : m_Runner(runner), m_Jsoner(std::move(jsoner)), m_Info(std::make_shared<CountryInfoIP>()) {
  m_RegionDB = m_Jsoner->FromJson<RegionTable>(COUNTRY_REGION_DB);
}

void UserLocationIP::RequestInfo(std::function<void(bool)> callback) {
  Engine::Component* runner = m_Runner.Get();
  if (!runner) {
    Engine::Log::Error("Error get location info: the module's runner is gone");
    if (callback) callback(false);
    return;
  }
  runner->StartCoroutine(IERequestInfo(std::move(callback)));
}

Engine::Routine UserLocationIP::IERequestInfo(std::function<void(bool)> callback) {
  Engine::HttpOptions options;
  options.timeoutSeconds = ServiceSettings::HttpTimeoutSeconds();
  options.maxBodyBytes = kMaxReplyBytes;
  auto request = Engine::Http::Get(REQUEST_INFO_URL(), options);
  co_await Engine::WaitForRequest(request);
  bool result = false;
  if (request->IsNetworkError() || request->IsHttpError()) {
    Engine::Log::Warning("Error get location info: " + request->Error());
  } else {
    Engine::Log::Info(request->Text());
    try {
      if (auto info = m_Jsoner->FromJson<std::shared_ptr<CountryInfoIP>>(request->Text())) {
        m_Info = std::move(info);
        m_IsHasInfo = true;
        result = true;
      }
    } catch (const std::exception&) {
      // An unreadable reply is a failed request; the earlier record stays.
    }
  }
  if (callback) callback(result);
}

std::string UserLocationIP::GetRegion() {
  std::string code = m_Info->countryCode;
  if (code.empty()) return "";
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [region, countries] : m_RegionDB)
    if (countries.contains(code)) return region;
  return "";
}

bool UserLocationIP::IsRegionGDPR() { return Engine::Application::IsEditor() || GetRegion() == "gdpr"; }

} // namespace Vexa
