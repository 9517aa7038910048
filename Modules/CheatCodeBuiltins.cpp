// The entries the panel registers itself when it wakes: the log viewer, the
// frame-rate overlay, the stored log switch and the time scale.
#include "Modules/CheatCode.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/NumberText.h"
#include "Modules/LogViewer.h"
#include "Modules/ModuleController.h"
#include "Modules/ShowFPS.h"

#include <cmath>

namespace _VexaModules {

void CheatCode::RegisterBuiltIns() {
  // Hidden first, so the panel's closing does not switch back on the UI
  // event system the viewer switches off.
  AddCheatCodeButton("Show Reporter", [this](CheatCodeParam&) {
    SetCheatCodeState(ShowCheatCodeState::Hide);
    if (LogViewer* viewer = m_LogViewer.Get()) viewer->Show();
  });

  AddCheatCodeButton("Show FPS", [this](CheatCodeParam& param) {
    if (!m_ShowFPS) m_ShowFPS = gameObject().GetComponentInChildren<ShowFPS>(true); // added after the panel
    ShowFPS* fps = m_ShowFPS.Get();
    if (!fps) return;
    fps->gameObject().SetActive(!fps->gameObject().activeSelf());
    param.buttonText = fps->gameObject().activeSelf() ? "Hide FPS" : "Show FPS";
  });

  AddCheatCodeButton("Toggle Debug Log", [](CheatCodeParam& param) {
    const bool everything = Engine::Log::GetFilter() == Engine::LogFilter::WarningsAndAbove;
    Engine::Log::SetFilter(everything ? Engine::LogFilter::Everything : Engine::LogFilter::WarningsAndAbove);
    param.buttonText = std::string("Debug Log: ") + (everything ? "enabled" : "disabled");
    Engine::PlayerPrefs::SetInt(ModuleController::LOG_ENABLED_KEY, everything ? 1 : 0);
  });

  auto scale = std::make_shared<InputParam>();
  scale->value = 2;
  AddCheatCodeButtonWithInput(
      "Time Scale",
      [](CheatCodeParam& param) {
        const std::string text = param.inputParams.empty() ? "" : param.inputParams[0]->Text();
        const auto value = Engine::NumberText::ParseFloat(text);
        if (!value || !std::isfinite(*value) || *value < 0) {
          Engine::Log::Error("Cheat panel: Time Scale needs a number of 0 or more, not \"" + text + "\"");
          return;
        }
        Engine::Time::SetTimeScale(*value);
      },
      {scale});
}

} // namespace _VexaModules
