// The switches, the privacy question, the confirmed reset and saving them
// with the player record; building the settings panel.
#include "Game/Screens/SettingsController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Framework/Controllers.h"
#include "Framework/SavePoint.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Game/Hud/HudSprites.h"
#include "Game/Progress/ProgressController.h"
#include "Game/Scene/SceneBuilding.h"
#include "Game/Screens/ScreenParts.h"
#include "Services/Consent/ConsentController.h"
#include "Services/Consent/ConsentMock.h"

namespace Vexa {

namespace {
// Runs the settings screen: a press on a switch flips a flag in the player record, saves it and
// redraws the panel from the record, so the record is the one source of what is shown.
// BuildSettings creates the widgets and stores them in the controller. BehaviourAwake attaches
// listeners only to buttons already set, so the building has to come first.
void Show(const SettingSwitch& s, bool on) {
  if (s.label) s.label->SetText(on ? "ON" : "OFF");
  if (s.face) s.face->SetColor(on ? ScreenParts::kGo : ScreenParts::kOff);
}
} // namespace

void SettingsController::LocateController() { Controllers::Add<SettingsController>(this); }

void SettingsController::BehaviourAwake() {
  ScreenParts::WireOpenClose(m_ButtonOpen, m_ButtonsClose, m_Panel, [this] { Open(); }, [this] { Close(); });
  // The pointer to member tells Toggle which flag to flip, so one method serves all three
  // switches.
  if (m_Sound.button) m_Sound.button->onClick().AddListener([this] { Toggle(&PlayerSecret::soundOn); });
  if (m_Music.button) m_Music.button->onClick().AddListener([this] { Toggle(&PlayerSecret::musicOn); });
  if (m_Vibration.button) m_Vibration.button->onClick().AddListener([this] { Toggle(&PlayerSecret::vibrationOn); });
  if (m_ButtonPrivacy) m_ButtonPrivacy->onClick().AddListener([this] { AskPrivacy(); });
  // This press only brings up the question; the erasing hangs on the confirming button below.
  if (m_ButtonReset) m_ButtonReset->onClick().AddListener([this] { ScreenParts::ShowPanel(m_Confirm, true); });
  if (m_ButtonResetNo) m_ButtonResetNo->onClick().AddListener([this] { ScreenParts::ShowPanel(m_Confirm, false); });
  if (m_ButtonResetYes) m_ButtonResetYes->onClick().AddListener([this] { ResetProgress(); });
}

// Refreshing at each opening picks up changes made elsewhere and hides a question left open when
// the panel was last closed.
void SettingsController::Open() {
  ScreenParts::ShowPanel(m_Panel, true);
  Refresh();
}

void SettingsController::Close() { ScreenParts::ShowPanel(m_Panel, false); }

bool SettingsController::IsOpen() const { return ScreenParts::IsShown(m_Panel); }

// Redraws everything from stored state and hides the reset question, so flipping a switch while it
// is up also withdraws it.
void SettingsController::Refresh() {
  const PlayerSecret& player = *PlayerData();
  Show(m_Sound, player.soundOn);
  Show(m_Music, player.musicOn);
  Show(m_Vibration, player.vibrationOn);
  // The presence of the key alone means accepted; its value is not read.
  const bool accepted = Engine::PlayerPrefs::HasKey(ConsentMock::IS_ACCEPT_CONSENT);
  if (m_TextPrivacy) m_TextPrivacy->SetText(accepted ? "Privacy: accepted" : "Privacy: declined");
  ScreenParts::ShowPanel(m_Confirm, false);
}

void SettingsController::Toggle(bool PlayerSecret::*setting) {
  PlayerSecret& player = *PlayerData();
  player.*setting = !(player.*setting);
  // With isDebugReset set, the flag changes in memory but is not saved here.
  if (!Game()->isDebugReset) SavePoint::Save();
  Refresh();
}

void SettingsController::AskPrivacy() {
  auto* consent = Engine::World::Current().FindObjectOfType<ConsentController>(true);
  if (!consent) {
    Engine::Log::Error("SettingsController: the scene has no consent panel", this);
    return;
  }
  // The callback holds a Ref instead of a bare this, because the answer may come after the
  // controller is gone; Get is then checked before use.
  Engine::Ref<SettingsController> self(this);
  // The answer itself is ignored, since Refresh reads the consent key again.
  consent->AskAgain([self](bool) {
    if (SettingsController* settings = self.Get()) settings->Refresh();
  });
}

// The order matters: the record is cleared and saved before RESTART is raised, so its listeners
// find the erased progress. With isDebugReset set, the clearing is not saved here.
void SettingsController::ResetProgress() {
  ProgressController::ResetProgress(*PlayerData());
  if (!Game()->isDebugReset) SavePoint::Save();
  Close();
  EventController::RaiseEvent(EventList::GamePlay::RESTART);
}


void BuildSettings(Engine::Transform& canvas, Engine::Transform& area, GameHud& hud, SettingsController& settings) {
  using namespace ScreenParts;
  settings.m_ButtonOpen = AddButton(area, "ButtonSettings", {0, 1}, {50, -182}, {76, 52}, "", 22, kOff, nullptr, kInk);
  Engine::RectTransform* gear =
      SceneBuilding::Rect("Gear", settings.m_ButtonOpen->transform(), {0.5f, 0.5f}, {0, 0}, {42, 42});
  SceneBuilding::AddImage(*gear, kInk, false)->SetSprite(HudSprites::Gear());

  const Panel panel = BuildPanel(canvas, hud, "Settings", "SETTINGS", {480, 600});
  settings.m_Panel = panel.root;
  // Both the dimmed backdrop and the X close the panel.
  settings.m_ButtonsClose = {panel.backdrop, panel.close};
  Engine::Transform& card = panel.card->transform();
  // Builds one setting line and fills its switch. Measured from the card's middle, the title spans
  // -200 to 60 and the button 90 to 210, which fits the card's half width of 240.
  auto row = [&](const char* name, const char* title, float y, SettingSwitch& s) {
    AddText(card, name, {0.5f, 1}, {-70, y}, {260, 60}, title, 28, kInk, Engine::TextAnchor::MiddleLeft);
    Engine::Text* label = nullptr;
    s.button = AddButton(card, "Switch", {0.5f, 1}, {150, y}, {120, 60}, "ON", 26, kGo, &label);
    // Show recolours this image, the one AddButton placed on the button's own object.
    s.face = s.button->gameObject().GetComponent<Engine::Image>();
    s.label = label;
  };
  // Rows are 75 apart and 60 high, leaving 15 between switches. Their "ON" is a placeholder until
  // Refresh runs.
  row("Sound", "Sound", -130, settings.m_Sound);
  row("Music", "Music", -205, settings.m_Music);
  row("Vibration", "Vibration", -280, settings.m_Vibration);
  AddText(card, "VibrationNote", {0.5f, 1}, {0, -322}, {420, 26}, "this device does not vibrate", 18, kMuted);
  // The text starts empty because Refresh writes the accepted or declined wording.
  settings.m_TextPrivacy = AddText(card, "Privacy", {0.5f, 1}, {-70, -375}, {260, 60}, "", 24, kInk,
                                   Engine::TextAnchor::MiddleLeft);
  settings.m_ButtonPrivacy = AddButton(card, "ButtonPrivacy", {0.5f, 1}, {150, -375}, {120, 60}, "CHANGE", 22, kOff,
                                       nullptr, kInk);
  settings.m_ButtonReset = AddButton(card, "ButtonReset", {0.5f, 0}, {0, 70}, {300, 64}, "RESET PROGRESS", 24, kStop);
  // The question shares the reset button's anchor and offset, and at 440 by 110 it covers that 300
  // by 64 button completely. It is added later, so it lies on top, and its image takes the presses
  // that would otherwise reach the button.
  Engine::RectTransform* confirm = SceneBuilding::Rect("Confirm", card, {0.5f, 0}, {0, 70}, {440, 110});
  SceneBuilding::AddImage(*confirm, kCard, true);
  settings.m_Confirm = &confirm->gameObject();
  Engine::Transform& c = confirm->transform();
  AddText(c, "Question", {0.5f, 1}, {0, -20}, {440, 36}, "Erase every level and star?", 24, kInk);
  // Centres at -80 and 80 with a width of 140 leave a gap of 20 between the two answers.
  settings.m_ButtonResetYes = AddButton(c, "ButtonYes", {0.5f, 0}, {-80, 32}, {140, 56}, "ERASE", 24, kStop);
  settings.m_ButtonResetNo = AddButton(c, "ButtonNo", {0.5f, 0}, {80, 32}, {140, 56}, "KEEP", 24, kOff, nullptr, kInk);
  confirm->gameObject().SetActive(false);
}

} // namespace Vexa
