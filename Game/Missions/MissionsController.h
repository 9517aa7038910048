// The game's daily missions: builds the missions module over the secure store
// from the services configuration, raises progress from the game's events
// (lines planted, levels won, levels won with one line), pays claimed rewards
// in gold, saves with the player record, runs the missions panel (opened
// from its corner button, closed by a tap outside it) and registers the
// missions' entries on the cheat panel when there is one.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"
#include "Services/DailyMission/DailyMissionModule.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa {

// One mission's line in the panel.
struct MissionRow {
  Engine::Ref<Engine::GameObject> root;
  Engine::Ref<Engine::Text> title;
  Engine::Ref<Engine::Text> progress;
  Engine::Ref<Engine::Text> reward;
  Engine::Ref<Engine::Image> bar;
  Engine::Ref<Engine::Button> claim;
  Engine::Ref<Engine::GameObject> claimed;
  std::string keyName; // the mission shown, set at wake-up

  static constexpr auto SceneSettings() {
    return std::tuple(&MissionRow::root, &MissionRow::title, &MissionRow::progress, &MissionRow::reward,
                      &MissionRow::bar, &MissionRow::claim, &MissionRow::claimed);
  }
};

class MissionsController final : public Engine::ComponentOf<MissionsController, _BaseController>,
                                 public IController,
                                 public IEventListener,
                                 public IEventAwake,
                                 public IEventStart,
                                 public IEventUpdate,
                                 public IEventPauseApp,
                                 public IEventQuitApp {
public:
  // Scene settings.
  Engine::Ref<Engine::Button> m_ButtonOpen;
  Engine::Ref<Engine::GameObject> m_Badge; // shown while a reward waits
  Engine::Ref<Engine::GameObject> m_Panel;
  Engine::Ref<Engine::Button> m_ButtonClose; // the dimmed screen around the panel
  Engine::Ref<Engine::Text> m_TextGold;
  Engine::Ref<Engine::Text> m_TextCountdown;
  std::vector<MissionRow> m_Rows;
  static constexpr auto SceneSettings() {
    return std::tuple(&MissionsController::m_ButtonOpen, &MissionsController::m_Badge, &MissionsController::m_Panel,
                      &MissionsController::m_ButtonClose, &MissionsController::m_TextGold,
                      &MissionsController::m_TextCountdown, &MissionsController::m_Rows);
  }

  MissionsController() = default;
  // A copy takes the scene settings; the module is built again at wake-up.
  MissionsController(const MissionsController& other);

  void LocateController() override;
  bool IsActive() override { return gameObject().activeSelf(); }
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourAwake() override;
  void BehaviourStart() override;
  void BehaviourUpdate(float deltaTime) override;
  void BehaviourPauseApp(bool pause) override;
  void BehaviourQuitApp() override;

  // Null when the scene has no services hub.
  const std::shared_ptr<DailyMissionModule>& Missions() const { return m_Missions; }
  // The configured missions, in configuration order, each once.
  const std::vector<std::string>& MissionNames() const { return m_Names; }

  void OpenPanel();
  void ClosePanel();
  bool IsPanelOpen() const;
  // Pays a done, unclaimed mission's reward into the player's gold and saves
  // the player record and the missions together; anything else is ignored.
  void Claim(std::string_view keyName);
  // Raises a configured mission's progress; other names are ignored.
  void AddProgress(std::string_view keyName, int value);
  // Starts a new mission day at once.
  void ResetMissions();
  // Shows the current progress, claims, gold and badge.
  void Refresh();


private:
  bool IsConfigured(std::string_view keyName) const;
  void BindRows();
  void UpdateBadge();
  void ShowCountdown();
  void SaveMissions();

  std::shared_ptr<DailyMissionModule> m_Missions;
  std::vector<std::string> m_Names;
  float m_SinceRefresh = 0;
  std::uint32_t m_ShownSeconds = 0;
};

} // namespace Vexa
