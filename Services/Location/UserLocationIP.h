// The location service over an IP-geolocation endpoint: each request (with a
// time limit and a reply size limit) replaces the record on success; the
// region comes from the built-in table, first region in table order wins.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Routine.h"
#include "Engine/Json/Fields.h"
#include "Services/Data/IJsonService.h"
#include "Services/Location/IUserLocation.h"

#include <memory>
#include <string>

namespace Vexa {

class UserLocationIP final : public IUserLocation {
public:
  // The location reply, filled member by member; other members are skipped,
  // and one of another type reads as empty (with a warning).
  struct CountryInfoIP {
    std::string ipAddress;
    std::string countryCode;
    std::string countryName;
    std::string region;
    static void DescribeFields(Engine::FieldList<CountryInfoIP>& f);
  };
  using RegionTable = Engine::OrderedMap<std::string, Engine::OrderedMap<std::string, std::string>>;

  // The endpoints: the settings location.url and location.country_url.
  static std::string REQUEST_INFO_URL();
  static std::string REQUEST_INFO_URL_2();
  // Region name -> (lower-case country code -> country name), single-quoted.
  static const char* const COUNTRY_REGION_DB;
  // Largest reply accepted; a longer one fails the request.
  static constexpr std::size_t kMaxReplyBytes = 64 * 1024;

  // `runner` carries the request routines (the hub); they end with it.
  UserLocationIP(Engine::Component* runner, std::shared_ptr<IJsonService> jsoner);

  // Starts one request; `callback` hears whether it gave a record.
  void RequestInfo(std::function<void(bool)> callback) override;
  std::string GetAddressInfo() override { return m_Info->ipAddress; }
  std::string GetCountryName() override { return m_Info->countryName; }
  std::string GetCountryCode() override { return m_Info->countryCode; }
  std::string GetRegion() override;
  // Always true in the editor.
  bool IsRegionGDPR() override;
  bool IsHasInfo() override { return m_IsHasInfo; }

  const RegionTable& RegionDB() const { return m_RegionDB; }

private:
  Engine::Routine IERequestInfo(std::function<void(bool)> callback);
  // The record of a reply; nothing when it is no JSON object. Throws
  // Engine::JsonError when it is not JSON.
  static std::shared_ptr<CountryInfoIP> ReadReply(const std::string& text);

  Engine::Ref<Engine::Component> m_Runner;
  std::shared_ptr<IJsonService> m_Jsoner;
  std::shared_ptr<CountryInfoIP> m_Info;
  bool m_IsHasInfo = false;
  RegionTable m_RegionDB;
};

} // namespace Vexa
