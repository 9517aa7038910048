// Building the missions module at wake-up, progress from the game's events,
// claims paid in gold, saving, and keeping the panel's texts current.
#include "Game/Missions/MissionsController.h"

#include "Engine/Core/Log.h"
#include "Engine/Text/Concat.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/SavePoint.h"
#include "Game/Missions/GameMissions.h"
#include "Game/Missions/MissionCheats.h"
#include "Helpers/MathHelper.h"
#include "Modules/ModuleController.h"
#include "Services/ServicesController.h"

#include <algorithm>
#include <any>
#include <limits>

namespace Vexa {

namespace {
// Counts daily mission progress from game events, pays claims in gold and redraws the panel.
// BehaviourAwake builds m_Missions, collects m_Names and ties panel rows to names by index, so it
// must succeed before events, claims and saves have any effect; while m_Missions is null they do
// nothing. Events go through AddProgress into the module, a row's button goes through Claim into
// the player's gold, and both paths end in Refresh. BehaviourUpdate repeats Refresh about once a
// second to catch a day change.
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
} // namespace

// Naming only the base leaves m_Missions, m_Names and the timers at their initial values, so a
// copy never shares the module.
MissionsController::MissionsController(const MissionsController& other) : ComponentOf(other) {}

void MissionsController::LocateController() { Controllers::Add<MissionsController>(this); }

void MissionsController::BehaviourAwake() {
  // Comes before the early returns, so the panel is hidden even when the missions turn out to be
  // off.
  ClosePanel();
  ServicesController* services = Services();
  if (!services || !services->config) {
    Engine::Log::Info("MissionsController: no services hub in the scene; the daily missions are off", this);
    if (m_ButtonOpen) m_ButtonOpen->gameObject().SetActive(false);
    return;
  }
  auto missions = std::make_shared<DailyMissionModule>(std::string(GameMissions::SAVE_KEY),
                                                       std::string(GameMissions::LAST_DAY_KEY),
                                                       GameMissions::HOUR_CHANGE_DAY, services->DataSecure());
  // The module is configured while still a local. If SetConfig throws, m_Missions stays null,
  // which is how the other methods know the missions are off.
  try {
    missions->SetConfig(services->config->dailyMissionConfigs);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("MissionsController: ") + e.what() + "; the daily missions are off", this);
    if (m_ButtonOpen) m_ButtonOpen->gameObject().SetActive(false);
    return;
  }
  m_Missions = std::move(missions);
  // This writer puts the missions into the same save as the player record, which Claim relies on.
  SavePoint::Add(*this, [this] {
    if (m_Missions) m_Missions->WriteData();
  });
  // Names keep configuration order and repeats are dropped: A, B, A gives A, B, so one mission
  // can't fill two rows. The list must be complete before BindRows and UpdateBadge read it.
  m_Names.clear();
  for (const auto& config : services->config->dailyMissionConfigs)
    if (std::find(m_Names.begin(), m_Names.end(), config->KeyName) == m_Names.end()) m_Names.push_back(config->KeyName);
  BindRows();
  if (m_ButtonOpen) m_ButtonOpen->onClick().AddListener([this] { OpenPanel(); });
  if (m_ButtonClose) m_ButtonClose->onClick().AddListener([this] { ClosePanel(); });
  UpdateBadge();
}

// Needs the module built at wake-up; with the missions off, or without a cheat panel, no entries
// are registered.
void MissionsController::BehaviourStart() {
  if (_VexaModules::CheatCode* panel = _VexaModules::ModuleController::cheatCode.Get(); panel && m_Missions)
    RegisterMissionCheats(*this, *panel);
}

// Expects m_Missions to be set. With 5 names and 3 rows the last 2 names get no row, yet they
// still count progress and light the badge, since those go by m_Names.
void MissionsController::BindRows() {
  if (m_Names.size() > m_Rows.size())
    Engine::Log::Warning("MissionsController: the panel shows " + std::to_string(m_Rows.size()) + " missions; " +
                             std::to_string(m_Names.size() - m_Rows.size()) + " more are not shown",
                         this);
  for (std::size_t i = 0; i < m_Rows.size(); ++i) {
    MissionRow& row = m_Rows[i];
    const bool used = i < m_Names.size();
    SetActive(row.root, used);
    // An unused row keeps its empty keyName, which makes Refresh skip it.
    if (!used) continue;
    row.keyName = m_Names[i];
    if (row.title) row.title->SetText(GameMissions::Title(row.keyName, m_Missions->GetConditionValue(row.keyName)));
    if (row.reward) // Concat: GCC 12 -Wrestrict false positive with +
      row.reward->SetText(Engine::Concat({"+", std::to_string(m_Missions->GetReward(row.keyName)), " gold"}));
    // Captures the index rather than a reference to the row, so the row is looked up in m_Rows at
    // the moment of the press.
    if (row.claim) row.claim->onClick().AddListener([this, i] { Claim(m_Rows[i].keyName); });
  }
}

bool MissionsController::IsConfigured(std::string_view keyName) const {
  return std::find(m_Names.begin(), m_Names.end(), keyName) != m_Names.end();
}

void MissionsController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
  if (gameEvent == EventList::GamePlay::LINE_PLANTED) {
    AddProgress(GameMissions::PLANT_LINES, 1);
  } else if (gameEvent == EventList::GamePlay::LEVEL_WON) {
    AddProgress(GameMissions::WIN_LEVELS, 1);
    // The pointer form of any_cast gives null instead of throwing when p0 holds no int. A win with
    // p0 = 1 raises both win missions; with p0 = 2, or no int, only WIN_LEVELS.
    const int* lines = std::any_cast<int>(&param.p0);
    if (lines && *lines == 1) AddProgress(GameMissions::WIN_WITH_ONE_LINE, 1);
  }
}

// Nothing is saved here: the new value waits for the next save point, such as a claim, a pause or
// quitting.
void MissionsController::AddProgress(std::string_view keyName, int value) {
  if (!m_Missions || !IsConfigured(keyName)) return;
  m_Missions->AddValue(keyName, value);
  Refresh();
}

void MissionsController::Claim(std::string_view keyName) {
  if (!m_Missions || !IsConfigured(keyName) || !m_Missions->IsRewardUnClaim(keyName)) return;
  m_Missions->ClaimReward(keyName);
  const auto player = PlayerData();
  player->gold = MathHelper::SaturatingAdd(player->gold, m_Missions->GetReward(keyName));
  // The gold and the claim reach the store in one save, so neither can be
  // kept without the other.
  if (!Game()->isDebugReset) SavePoint::Save();
  Refresh();
  // Raised last, so listeners find the gold already credited and the panel redrawn.
  EventController::RaiseEvent(EventList::GamePlay::REWARD_CLAIMED, EventParam(this, m_Missions->GetReward(keyName)));
}

void MissionsController::ResetMissions() {
  if (!m_Missions) return;
  m_Missions->ResetMissions();
  Refresh();
}

void MissionsController::OpenPanel() {
  SetActive(m_Panel, true);
  Refresh();
}

void MissionsController::ClosePanel() { SetActive(m_Panel, false); }

bool MissionsController::IsPanelOpen() const { return m_Panel && m_Panel->activeSelf(); }

// Dereferences m_Missions unchecked, so callers make sure it is set first.
void MissionsController::UpdateBadge() {
  bool waiting = false;
  // The call stands left of ||, so it runs for every name even after one reward was found waiting.
  for (const auto& name : m_Names) waiting = m_Missions->IsRewardUnClaim(name) || waiting;
  SetActive(m_Badge, waiting);
}

// The badge is visible with the panel closed, so it is updated before the early return; the row
// texts are written only while the panel is open.
void MissionsController::Refresh() {
  if (!m_Missions) return;
  UpdateBadge();
  if (!IsPanelOpen()) return;
  for (const MissionRow& row : m_Rows) {
    if (row.keyName.empty()) continue;
    const int value = m_Missions->GetValue(row.keyName);
    const int target = m_Missions->GetConditionValue(row.keyName);
    // The inner max keeps the clamp's bounds in order for a negative target. Value 7 of 3 shows
    // "3/3" with a full bar; a target of 0 shows "0/0", also full, without dividing by zero.
    const int shown = std::clamp(value, 0, std::max(target, 0));
    if (row.progress) row.progress->SetText(std::to_string(shown) + "/" + std::to_string(target));
    if (row.bar) row.bar->SetFillAmount(target > 0 ? static_cast<float>(shown) / static_cast<float>(target) : 1.0f);
    if (row.claim) row.claim->gameObject().SetActive(m_Missions->IsRewardUnClaim(row.keyName));
    SetActive(row.claimed, m_Missions->IsClaimedReward(row.keyName));
  }
  if (m_TextGold) m_TextGold->SetText("Gold: " + std::to_string(PlayerData()->gold));
  // Resets the remembered seconds to a value the countdown won't match, so ShowCountdown writes
  // its text again.
  m_ShownSeconds = std::numeric_limits<std::uint32_t>::max();
  ShowCountdown();
}

void MissionsController::ShowCountdown() {
  const std::uint32_t seconds = m_Missions->GetSecondsRemainTime();
  if (seconds == m_ShownSeconds) return;
  m_ShownSeconds = seconds;
  if (m_TextCountdown) m_TextCountdown->SetText(GameMissions::CountdownText(seconds));
}

// While the panel is open the countdown is checked every frame, but its text is set only when the
// second changes. The timer restarts from 0 rather than keeping the excess, so a 3-second frame
// causes one refresh, not three.
void MissionsController::BehaviourUpdate(float deltaTime) {
  if (!m_Missions) return;
  if (IsPanelOpen()) ShowCountdown();
  m_SinceRefresh += deltaTime;
  if (m_SinceRefresh < 1.0f) return;
  m_SinceRefresh = 0;
  Refresh(); // a new mission day shows as soon as it begins
}

// Like Claim, skips the save while isDebugReset is set.
void MissionsController::SaveMissions() {
  if (m_Missions && !Game()->isDebugReset) SavePoint::Save();
}

void MissionsController::BehaviourPauseApp(bool pause) {
  if (pause) SaveMissions();
}

void MissionsController::BehaviourQuitApp() { SaveMissions(); }

} // namespace Vexa
