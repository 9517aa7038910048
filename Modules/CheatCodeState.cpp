// The panel's state machine and the corner-tap gesture that opens it, with
// the UI event system switched off while it shows and the access code read
// from the settings.
#include "Modules/CheatCode.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Render/Texture.h"
#include "Engine/Text/NumberText.h"
#include "Modules/LogViewer.h"
#include "Modules/ModuleController.h"
#include "Modules/ShowFPS.h"

#include <cctype>

namespace _VexaModules {

namespace {
// Decides when the panel opens and what it shows. Update hands pointer releases to CountRelease,
// which counts taps in the screen corners and, at the right count, calls SetCheatCodeState.
// Changes of state go through that one method, which tells the listeners and switches the UI event
// system, so setting the field directly would leave both out of step.
void Raise(const CheatCode::Notification& listeners) {
  for (const auto& listener : listeners)
    if (listener) listener();
}
} // namespace

void CheatCode::Awake() {
  m_BackgroundTexture = Engine::Texture::WhiteTexture();
  m_TextureStyle = Engine::GuiStyle();
  m_TextureStyle.normal.background = m_BackgroundTexture;
  InitSizes();
  // `true` takes in inactive objects: the overlay's object starts switched off.
  m_ShowFPS = gameObject().GetComponentInChildren<ShowFPS>(true);
  m_LogViewer = gameObject().GetComponentInChildren<LogViewer>(true);
  m_Visible.reserve(64);
  RegisterBuiltIns();
}

void CheatCode::SetCheatCodeState(ShowCheatCodeState state) {
  const ShowCheatCodeState old = m_ShowCheatCodeState;
  m_ShowCheatCodeState = state;
  Raise(onCheatCodeStateChange);
  // Tests the field, not the argument, since a listener just called may have changed the state
  // again. Hiding a hidden panel also comes here and calls the close listeners once more.
  if (m_ShowCheatCodeState == ShowCheatCodeState::Hide) {
    ToggleEventSystem(true);
    Raise(onCheatCodeClose);
  }
  // Only on leaving Hide: going from the prompt to the list neither switches the event system nor
  // reports a second opening.
  if (state != old && old == ShowCheatCodeState::Hide) {
    haveOpenedCheatCode = true;
    // Must come before the switch-off below: the viewer switches the event system too, and Off can
    // only remember one that is current.
    if (LogViewer* viewer = m_LogViewer.Get(); viewer && viewer->IsShowing()) viewer->Hide(); // one panel at a time
    ToggleEventSystem(false);
    Raise(onCheatCodeOpen);
  }
}

void CheatCode::ToggleEventSystem(bool toggle) {
  if (toggle) m_EventSystem.On();
  else m_EventSystem.Off();
}

bool CheatCode::CoversGame() const {
  const LogViewer* viewer = m_LogViewer.Get();
  return m_ShowCheatCodeState != ShowCheatCodeState::Hide || (viewer && viewer->IsShowing());
}

bool CheatCode::OpensWithoutCode() { return Engine::Application::IsEditor(); }

std::string CheatCode::AccessCode() {
  return Engine::Settings::Current().GetString(Engine::SettingsKeys::CheatAccessCode);
}

bool CheatCode::GestureEnabled() { return Engine::Settings::Current().GetBool(Engine::SettingsKeys::CheatEnabled); }

bool CheatCode::IsLivePanel() const {
  const CheatCode* live = ModuleController::cheatCode.Get();
  // Before any panel is registered, each one counts as live.
  return !live || live == this;
}

void CheatCode::Update() {
  if (!IsLivePanel()) return; // a second modules root's panel, about to go
  Engine::Vec2 p;
  if (!Engine::Input::GetPrimaryPointerUp(&p)) return;
  if (!GestureEnabled()) return;
  CountRelease(p);
}

void CheatCode::CountRelease(Engine::Vec2 p) {
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  const bool left = p.x < 0.2f * w, right = p.x > 0.8f * w;
  // y grows upwards here, unlike in the GUI rectangles.
  const bool bottom = p.y < 0.2f * h, top = p.y > 0.8f * h;
  // The bottom right corner does not count: a release there, or anywhere else outside the three
  // corners, starts the count again. At 1080 by 1920 a corner is 216 wide and 384 high.
  if (!((left && bottom) || (left && top) || (right && top))) {
    m_TestIndex = 0;
    return;
  }
  // `k` is the number of taps before this one, so 2 means the third tap and 7 the eighth. Once the
  // code is known the third opens the list; otherwise the eighth brings up the prompt.
  const int k = m_TestIndex;
  m_TestIndex = k + 1;
  const bool codeKnown = m_HaveInputPassword || OpensWithoutCode();
  if (k == 2 && codeKnown) {
    m_TestIndex = 0;
    SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
  } else if (k == 7) {
    m_TestIndex = 0;
    SetCheatCodeState(codeKnown ? ShowCheatCodeState::ShowCheatCode : ShowCheatCodeState::ShowPasswordInput);
  }
}

} // namespace _VexaModules
