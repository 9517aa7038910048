// The game entries and what each does.
#include "Game/CheatCodeController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/NumberText.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/Pool.h"
#include "Game/GameController.h"
#include "Modules/ModuleController.h"
#include "Services/ServiceData.h"
#include "Services/ServicesController.h"

namespace Vexa {

using _VexaModules::CheatCodeParam;
using _VexaModules::InputParam;

namespace {
// Registers developer actions on the shared cheat panel as labels with callbacks that run later,
// when an entry is used. BehaviourStart builds all the entries and gives up early if there is no
// panel. The callbacks capture no services: they look up the game data, player data and
// controllers at the moment they run. Each one writes the shared data first and only then triggers
// whoever reads it, be it the RESTART event, a GameController method or the services hub.
std::vector<std::string> NumberOptions(int count) {
  std::vector<std::string> options;
  for (int i = 0; i < count; ++i) options.push_back(std::to_string(i));
  return options;
}

// GameController answers this event with InitLevel on the stored player level, so a new level must
// be stored before the call.
void Restart() { EventController::RaiseEvent(EventList::GamePlay::RESTART, EventParam()); }
} // namespace

// Options "0" to count - 1, showing the current index of `field` in Game;
// a choice stores it there and lets the game controller apply it.
void CheatCodeController::AddMaterialDropdown(_VexaModules::CheatCode& panel, std::string_view label, int count,
                                              int Vexa::Game::*field, void (Vexa::GameController::*apply)()) {
  // The callback keeps only the two member pointers, so it reaches the game controller that is
  // live when the choice is made, not the one present at registration.
  panel.AddCheatCodeButtonWithDropdown(
      label,
      [field, apply](CheatCodeParam& param) {
        Game().get()->*field = param.dropdownParam->value;
        // Without a game controller the choice is still stored in Game; only the immediate
        // re-colouring of planted lines is skipped.
        if (Vexa::GameController* game = GameController()) (game->*apply)();
      },
      NumberOptions(count), Game().get()->*field, this);
}

void CheatCodeController::LocateController() { Controllers::Add<CheatCodeController>(this); }

bool CheatCodeController::IsActive() { return gameObject().activeSelf(); }

void CheatCodeController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
  if (gameEvent == EventList::NONE) Engine::Log::Info("event none");
}

void CheatCodeController::BehaviourStart() {
  _VexaModules::CheatCode* panel = _VexaModules::ModuleController::cheatCode.Get();
  if (!panel) {
    Engine::Log::Error("CheatCodeController: no cheat panel (the developer modules root is not in the scene)", this);
    return;
  }

  // The erase is saved at once: every saver is skipped from here on, and the
  // store keeps changes in memory until a save.
  panel->AddCheatCodeButton(
      "RESET Player Data!!!!!",
      [](CheatCodeParam&) {
        Game()->isDebugReset = true;
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Save();
        Engine::Application::RequestQuit();
      },
      this);

  // The reward flag is set before the hub saves, so both reach the disk.
  panel->AddCheatCodeButton(
      "Toggle NoAds",
      [](CheatCodeParam& param) {
        const auto data = Pool::Get<ServiceData>();
        const bool noAds = !data->isNoAds;
        data->isNoAdsReward = noAds;
        if (ServicesController* services = Services()) services->ActiveNoAds(noAds);
        else Engine::Log::Error("Cheat panel: no ServicesController; the no-ads switch is not saved");
        // Reads isNoAds back instead of using the wanted value, so the label shows what the data
        // holds after the hub has run.
        param.buttonText = std::string("NoAds: ") + (data->isNoAds ? "True" : "False");
      },
      this);

  panel->AddCheatCodeButton("Restart", [](CheatCodeParam&) { Restart(); }, this);

  auto level = std::make_shared<InputParam>();
  level->value = PlayerData()->level;
  panel->AddCheatCodeButtonWithInput(
      "Set Level",
      [](CheatCodeParam& param) {
        const std::string text = param.inputParams.empty() ? "" : param.inputParams[0]->Text();
        const auto value = Engine::NumberText::ParseInt<int>(text);
        // Text that does not parse leaves both the level and the running round untouched. Any int
        // is accepted, because GameController::ObjectIndexOf folds it, negative or not, into 0 to
        // 44.
        if (!value) {
          Engine::Log::Error("Cheat panel: Set Level needs a whole number, not \"" + text + "\"");
          return;
        }
        PlayerData()->level = *value;
        Restart();
      },
      {level}, this);

  AddMaterialDropdown(*panel, "Pillar Mat", kPillarMats, &Vexa::Game::pillarMat, &Vexa::GameController::SetPillarMat);
  AddMaterialDropdown(*panel, "Rope Mat", kRopeMats, &Vexa::Game::ropeMat, &Vexa::GameController::SetRopeMat);
}

} // namespace Vexa
