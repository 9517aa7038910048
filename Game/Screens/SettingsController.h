// The settings screen, opened from the HUD's gear: sound and music on or off,
// vibration (this platform has none: the switch is kept and does nothing),
// the privacy choice (the consent panel again; its answer is stored), and
// resetting the progress after a confirmation. The switches are kept with the
// player record and saved at once.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

#include <vector>

namespace Vexa {

class GameHud;

// A switch's button and its ON/OFF label.
struct SettingSwitch {
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Image> face;
  Engine::Ref<Engine::Text> label;
  static constexpr auto SceneSettings() {
    return std::tuple(&SettingSwitch::button, &SettingSwitch::face, &SettingSwitch::label);
  }
};

class SettingsController final : public Engine::ComponentOf<SettingsController, _BaseController>,
                                 public IController,
                                 public IEventAwake {
public:
  // Scene settings.
  Engine::Ref<Engine::Button> m_ButtonOpen;
  Engine::Ref<Engine::GameObject> m_Panel;
  std::vector<Engine::Ref<Engine::Button>> m_ButtonsClose; // the backdrop and the X
  SettingSwitch m_Sound;
  SettingSwitch m_Music;
  SettingSwitch m_Vibration;
  Engine::Ref<Engine::Button> m_ButtonPrivacy;
  Engine::Ref<Engine::Text> m_TextPrivacy;
  Engine::Ref<Engine::Button> m_ButtonReset;
  Engine::Ref<Engine::GameObject> m_Confirm; // "erase all progress?" with yes and no
  Engine::Ref<Engine::Button> m_ButtonResetYes;
  Engine::Ref<Engine::Button> m_ButtonResetNo;
  static constexpr auto SceneSettings() {
    return std::tuple(&SettingsController::m_ButtonOpen, &SettingsController::m_Panel,
                      &SettingsController::m_ButtonsClose, &SettingsController::m_Sound, &SettingsController::m_Music,
                      &SettingsController::m_Vibration, &SettingsController::m_ButtonPrivacy,
                      &SettingsController::m_TextPrivacy, &SettingsController::m_ButtonReset,
                      &SettingsController::m_Confirm, &SettingsController::m_ButtonResetYes,
                      &SettingsController::m_ButtonResetNo);
  }

  void LocateController() override;
  bool IsActive() override { return gameObject().activeSelf(); }
  void BehaviourAwake() override;

  void Open();
  void Close();
  bool IsOpen() const;
  // Shows the switches, the privacy answer and hides the confirmation.
  void Refresh();

private:
  void Toggle(bool PlayerSecret::*setting);
  void AskPrivacy();
  void ResetProgress();
};

// Builds the gear button in the HUD's safe area `area` and the settings panel
// on `canvas`, wired into `settings`.
void BuildSettings(Engine::Transform& canvas, Engine::Transform& area, GameHud& hud, SettingsController& settings);

} // namespace Vexa
