// The stored form of the services configuration and reading its asset file.
#include "Services/ServicesConfig.h"

#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Engine/Platform/AssetLocation.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace Vexa {

// Loads the services configuration from JSON and serves its ad list in order of falling Ecpm. Load
// fills a new object through the fields described here, and GetEcpmAdsWaterfall sorts the list on
// first use. The two are tied by m_IsWaterfallSorted, which the EcpmAds setter clears whenever a
// list is read.
void ServicesConfig::DescribeFields(Engine::FieldList<ServicesConfig>& f) {
  f.Add("projectChecklistUrl", &ServicesConfig::projectChecklistUrl);
  f.Add("bundleVersion", &ServicesConfig::bundleVersion);
  f.Add("abTestConfigs", &ServicesConfig::abTestConfigs);
  f.Add("IsTestNoAnalytic", &ServicesConfig::IsTestNoAnalytic);
  f.Add("dailyMissionConfigs", &ServicesConfig::dailyMissionConfigs);
  f.Add("IsNoAds", &ServicesConfig::IsNoAds);
  f.Add("IsEditorAdsLoaded", &ServicesConfig::IsEditorAdsLoaded);
  f.Add("AppodealConfig", &ServicesConfig::AppodealConfig);
  // Uses functions instead of a member pointer because storing a list must also reset the sorted
  // flag; otherwise a newly read list would be served in file order.
  f.Add(
      "EcpmAds", [](const ServicesConfig& c) { return c.EcpmAds; },
      [](ServicesConfig& c, std::vector<std::shared_ptr<EcpmAdConfig>> ads) {
        c.EcpmAds = std::move(ads);
        c.m_IsWaterfallSorted = false;
      });
  f.Add("ApplovinConfig", &ServicesConfig::ApplovinConfig);
  f.Add("IronSourceConfig", &ServicesConfig::IronSourceConfig);
  f.Add("DtaAppId", &ServicesConfig::DtaAppId);
  f.Add("SecretKey", &ServicesConfig::SecretKey);
  f.Add("IsLoginOldNick", &ServicesConfig::IsLoginOldNick);
  f.Add("kochavaConfig", &ServicesConfig::kochavaConfig);
  f.Add("isTestRemoteConfig", &ServicesConfig::isTestRemoteConfig);
  f.Add("remoteConfigs", &ServicesConfig::remoteConfigs);
  f.Add("GDPR_KEY", &ServicesConfig::GDPR_KEY);
}

// Sorts the member itself and returns a reference to it, so the new order is also what gets
// written out later. Changes made through the reference do not clear the flag.
std::vector<std::shared_ptr<EcpmAdConfig>>& ServicesConfig::GetEcpmAdsWaterfall() {
  if (m_IsWaterfallSorted && !EcpmAds.empty()) return EcpmAds;
  m_IsWaterfallSorted = true;
  // A null entry counts as 0, which keeps the comparison from dereferencing it.
  auto ecpm = [](const std::shared_ptr<EcpmAdConfig>& ad) { return ad ? ad->Ecpm : 0.0; };
  // Exchange sort, highest first: 2, 5, null, 3 becomes 5, 3, 2, null. Writing i + 1 < size()
  // keeps an empty list from wrapping the unsigned size below zero. Entries with equal Ecpm may
  // change places.
  for (std::size_t i = 0; i + 1 < EcpmAds.size(); ++i)
    for (std::size_t j = i + 1; j < EcpmAds.size(); ++j)
      if (ecpm(EcpmAds[i]) < ecpm(EcpmAds[j])) std::swap(EcpmAds[i], EcpmAds[j]);
  return EcpmAds;
}

std::shared_ptr<ServicesConfig> ServicesConfig::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ServicesConfigError("cannot read the services configuration " + path);
  std::ostringstream text;
  text << file.rdbuf();
  auto config = std::make_shared<ServicesConfig>();
  // Has to exist before the parse, because the members that the parse does not know are read from
  // it afterwards.
  const Engine::Json::UnknownMembers unknown;
  try {
    Engine::Json::FromJsonInto(text.str(), *config);
  } catch (const std::exception& e) {
    // Parse errors are rethrown as the same type as an unreadable file, with the path added, and
    // the partly filled object is discarded.
    throw ServicesConfigError("services configuration " + path + ": " + e.what());
  }
  // Unknown members only cause warnings, so a file with extra entries still loads.
  for (const std::string& member : unknown.Paths())
    Engine::Log::Warning(path + ": unknown member '" + member + "' ignored");
  return config;
}

std::string ServicesConfig::DefaultPath() { return Engine::FindAsset("ServicesConfig.json"); }

} // namespace Vexa
