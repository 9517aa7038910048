// The eCPM module's forwarding rules, its waterfall load routine and the
// choice of the best loaded module to show.
#include "Services/Ads/EcpmAdsModule.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/World.h"
#include "Engine/Text/NumberText.h"
#include "Services/Ads/AdsStateData.h"

#include <algorithm>
#include <stdexcept>

namespace Vexa {

namespace {
// kind + text + eCPM, e.g. "INTERSTITIAL Load ads ecpm:2.5".
void LogEcpm(AdsEnum kind, std::string_view text, double ecpm) {
  AdsStateData::DebugLog(std::string(AdsEnumName(kind)) + std::string(text) + Engine::NumberText::FormatDouble(ecpm));
}
} // namespace

EcpmAdsModule::EcpmAdsModule(Engine::Component* loadRunner, std::shared_ptr<IAdsService> defaultAds,
                             std::vector<std::shared_ptr<IAdsService>> listAds)
    : m_ListEcpmAds(std::move(listAds)), m_DefaultAds(std::move(defaultAds)), m_LoadRunner(loadRunner) {
  // The forwarding methods dereference the default module without a check, so a missing one is
  // refused here; null list entries are erased for the same reason.
  if (!m_DefaultAds) throw std::invalid_argument("EcpmAdsModule needs a default ads module");
  std::erase(m_ListEcpmAds, nullptr);
}

// The load routine holds its own share of this flag, so it can still read it after the module is
// destroyed.
EcpmAdsModule::~EcpmAdsModule() { *m_Alive = false; }

void EcpmAdsModule::SetUseEcpm(AdsEnum adsType, bool isUseEcpm) { m_IsUseEcpm[adsType] = isUseEcpm; }

bool EcpmAdsModule::IsUseEcpm(AdsEnum adsType) const {
  const auto found = m_IsUseEcpm.find(adsType);
  return found != m_IsUseEcpm.end() && found->second;
}

void EcpmAdsModule::Load(AdsEnum adsType, AdsCallback loadCallback) {
  if (!IsUseEcpm(adsType)) {
    m_DefaultAds->Load(adsType, std::move(loadCallback));
    return;
  }
  Engine::Component* runner = m_LoadRunner.Get();
  // Stopping the earlier routine keeps a single waterfall across all kinds: a REWARD load ends an
  // INTERSTITIAL walk that is still waiting.
  if (m_LoadCoroutine && runner) runner->StopCoroutine(m_LoadCoroutine);
  m_LoadCoroutine = {};
  if (!runner || !runner->gameObject().activeInHierarchy()) {
    Engine::Log::Warning(std::string(AdsEnumName(adsType)) +
                         " eCPM load: the load runner is inactive or destroyed; the default ads module loads instead");
    m_DefaultAds->Load(adsType, std::move(loadCallback));
    return;
  }
  const Engine::RoutineHandle started = runner->StartCoroutine(IE_LoadAdsOptions(adsType));
  // A routine that ended within its first step has nothing left to stop.
  if (Engine::World::Current().Routines().IsRunning(started)) m_LoadCoroutine = started;
}

// Take alternatives of eCPM 5, 3 and 1 with the default module loaded at 4. The first is asked, as
// 4 is not above 5. If it has no ad after 2.5 s, the second step finds 4 above 3 and the walk
// stops without asking the others.
Engine::Routine EcpmAdsModule::IE_LoadAdsOptions(AdsEnum adsType) {
  const std::shared_ptr<bool> alive = m_Alive;
  const Engine::WaitForSecondsRealtime wait(LOAD_STEP_SECONDS);
  for (std::size_t i = 0; i < m_ListEcpmAds.size(); ++i) {
    IAdsService& candidate = *m_ListEcpmAds[i];
    if (!IsConfigured(candidate, adsType)) continue;
    if (m_DefaultAds->IsLoaded(adsType) && m_DefaultAds->GetEcpm(adsType) > candidate.GetEcpm(adsType)) {
      LogEcpm(adsType, " Already Loaded default ads better ecpm: ", m_DefaultAds->GetEcpm(adsType));
      break;
    }
    // Earlier alternatives are checked again along with this one, because one asked in a previous
    // step may have received its ad during the wait.
    if (IAdsService* loaded = FirstLoaded(i, adsType)) {
      LogEcpm(adsType, " Already Loaded ads ecpm: ", loaded->GetEcpm(adsType));
      break;
    }
    LogEcpm(adsType, " Load ads ecpm:", candidate.GetEcpm(adsType));
    // No callback is passed: the outcome is read through IsLoaded in the next step.
    candidate.Load(adsType, nullptr);
    co_await wait;
    // This test must come before any member is used after the wait, since the lists and
    // m_LoadCoroutine are gone with the module.
    if (!*alive) co_return;
  }
  // A finished walk and an early break both end here, so LoadCoroutine() reads empty and the next
  // Load has no old handle to stop.
  m_LoadCoroutine = {};
}

// The answer follows list order, not eCPM, and `last` must be a valid index of the list.
IAdsService* EcpmAdsModule::FirstLoaded(std::size_t last, AdsEnum kind) {
  for (std::size_t j = 0; j <= last; ++j) {
    IAdsService& ads = *m_ListEcpmAds[j];
    if (IsConfigured(ads, kind) && ads.IsLoaded(kind)) return &ads;
  }
  return nullptr;
}

IAdsService& EcpmAdsModule::BestLoaded(AdsEnum kind) {
  IAdsService* chosen = m_DefaultAds.get();
  // The comparison below should start from a module that holds an ad, so an unloaded default gives
  // way to the first loaded alternative. With nothing loaded the default stays chosen and its Show
  // gives the answer.
  if (!chosen->IsLoaded(kind)) {
    const auto loaded = std::find_if(m_ListEcpmAds.begin(), m_ListEcpmAds.end(),
                                     [kind](const auto& ads) { return ads->IsLoaded(kind); });
    if (loaded != m_ListEcpmAds.end()) chosen = loaded->get();
  }
  // With the default loaded at 2 and alternatives at 3 (loaded) and 5 (not loaded), the one at 3
  // is chosen. On equal eCPM the earlier choice stays.
  for (const auto& ads : m_ListEcpmAds)
    if (ads->GetEcpm(kind) > chosen->GetEcpm(kind) && ads->IsLoaded(kind)) chosen = ads.get();
  return *chosen;
}

void EcpmAdsModule::Show(AdsEnum adsType, AdsCallback showCallback) {
  if (!IsUseEcpm(adsType)) {
    m_DefaultAds->Show(adsType, std::move(showCallback));
    return;
  }
  IAdsService& best = BestLoaded(adsType);
  LogEcpm(adsType, " Show Best Ecpm: ", best.GetEcpm(adsType));
  best.Show(adsType, std::move(showCallback));
}

void EcpmAdsModule::SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) {
  if (IsUseEcpm(adsType))
    for (const auto& ads : m_ListEcpmAds)
      ads->SetOnClick(adsType, clickCallback);
  // The default module comes last because the move gives the callback away; the alternatives need
  // their copies first.
  m_DefaultAds->SetOnClick(adsType, std::move(clickCallback));
}

bool EcpmAdsModule::IsLoaded(AdsEnum adsType) {
  if (IsUseEcpm(adsType))
    for (const auto& ads : m_ListEcpmAds)
      if (ads->IsLoaded(adsType)) return true;
  return m_DefaultAds->IsLoaded(adsType);
}

void EcpmAdsModule::Hide(AdsEnum adsType) {
  // Show keeps no record of the module it picked, so in eCPM mode the alternatives are all told to
  // hide, and then the default.
  if (IsUseEcpm(adsType))
    for (const auto& ads : m_ListEcpmAds)
      ads->Hide(adsType);
  m_DefaultAds->Hide(adsType);
}

} // namespace Vexa
