// The location request routine, reading its reply, and the region lookup.
#include "Services/Location/UserLocationIP.h"

#include "Engine/Core/Log.h"
#include "Engine/Http/Http.h"
#include "Engine/Json/JsonDocument.h"
#include "Engine/Platform/Application.h"
#include "Engine/Text/QuotedInput.h"
#include "Services/ServiceSettings.h"

#include <cctype>

namespace Vexa {

// Fetches the player's country over HTTP and maps it to a region name through a table parsed once
// at construction. RequestInfo starts a coroutine that waits for the reply, has ReadReply build a
// fresh record using the member names bound here, and swaps that record in only on success. The
// getters therefore show the last accepted record, or empty texts before the first. GetRegion
// works from the country code on each call, not from the reply's own region text.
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
  // Goes through the member because the parameter has already been moved from; a null service
  // would fail here.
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

// Taking the callback by value keeps it in the coroutine frame across the wait, after RequestInfo
// has returned.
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
    Engine::Log::Info(Engine::EscapedInput(request->Text()));
    try {
      if (auto info = ReadReply(request->Text())) {
        // Replaces the whole record, so a member missing from the new reply becomes empty instead
        // of keeping its old value.
        m_Info = std::move(info);
        m_IsHasInfo = true;
        result = true;
      }
    } catch (const std::exception&) {
      // A reply that is not JSON is a failed request; the earlier record stays.
    }
  }
  if (callback) callback(result);
}

// Member by member: a member of another type (null included) reads as empty,
// with one warning unless it is null; the reply's other members are skipped.
std::shared_ptr<UserLocationIP::CountryInfoIP> UserLocationIP::ReadReply(const std::string& text) {
  const Engine::JsonDocument document(text);
  const Engine::JsonNode root = document.Root();
  if (root.GetKind() != Engine::JsonNode::Kind::Object) return nullptr;
  auto info = std::make_shared<CountryInfoIP>();
  const auto& fields = Engine::FieldsOf<CountryInfoIP>();
  for (std::size_t i = 0; i < root.MemberCount(); ++i) {
    const auto* field = fields.Find(root.MemberName(i));
    const Engine::JsonNode value = root.MemberValue(i);
    if (!field || value.IsNull()) continue;
    try {
      // Catching per member lets the rest survive: a numeric countryCode beside a valid
      // countryName loses only the code.
      field->read(*info, value);
    } catch (const Engine::JsonError& e) {
      Engine::Log::Warning("Location reply member " + field->name + " read as empty: " + e.Detail());
    }
  }
  return info;
}

std::string UserLocationIP::GetRegion() {
  std::string code = m_Info->countryCode;
  if (code.empty()) return "";
  // Table keys are lower case, so "DE" is looked up as "de"; the unsigned cast keeps negative
  // chars out of tolower.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [region, countries] : m_RegionDB)
    if (countries.contains(code)) return region;
  return "";
}

// Outside the editor this is false until a record with a listed country code arrives.
bool UserLocationIP::IsRegionGDPR() { return Engine::Application::IsEditor() || GetRegion() == "gdpr"; }

} // namespace Vexa
