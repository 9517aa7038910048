// The GUI frame: ImGui context, input, the screen group and its teardown.
#include "Engine/Gui/GuiSystem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiFonts.h"
#include "Engine/Gui/GuiFrame.h"
#include "Engine/Gui/UiPainter.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Clipboard.h"
#include "Engine/Platform/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
// Runs one ImGui frame per GUI pass, between GuiBegin and GuiEnd. GuiBegin skips the frame when
// nothing wants it; otherwise it readies the context, feeds input, paints the retained UI and
// opens a full-screen window as the bottom group. Controls can draw only while inPass is set,
// which they find out through Current and ActiveFrame. GuiEnd closes what is still open and
// renders, and DrawData then hands out the result until the next GuiBegin.
GuiSystem* g_current = nullptr;

// The screen window must not rise when clicked, or it would cover the pop-up windows;
// NoBringToFrontOnFocus prevents that.
constexpr ImGuiWindowFlags kScreenFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoScrollWithMouse;

struct KeyPair {
  ImGuiKey imgui;
  KeyCode key;
};
// ImGui looks these keys up by index in KeysDown, which FeedInput fills by KeyCode, so the table
// links its names to those indices.
constexpr KeyPair kKeyMap[] = {
    {ImGuiKey_Tab, KeyCode::Tab},           {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow}, {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow}, {ImGuiKey_Delete, KeyCode::Delete},
    {ImGuiKey_Backspace, KeyCode::Backspace}, {ImGuiKey_Space, KeyCode::Space},
    {ImGuiKey_Enter, KeyCode::Return},      {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_A, KeyCode::A},               {ImGuiKey_C, KeyCode::C},
    {ImGuiKey_V, KeyCode::V},               {ImGuiKey_X, KeyCode::X},
    {ImGuiKey_Y, KeyCode::Y},               {ImGuiKey_Z, KeyCode::Z},
};
} // namespace

// Becomes the current system and remembers the one before, which the destructor puts back. No
// ImGui context exists until a frame is wanted.
GuiSystem::GuiSystem(World& world) : m_world(world), m_frame(std::make_unique<GuiFrame>()) {
  m_frame->groups.reserve(16);
  m_frame->edit.reserve(256);
  m_previous = g_current;
  g_current = this;
  Gui::ResetState();
}

GuiSystem::~GuiSystem() {
  if (m_frame->context) {
    // Destroying a context must not disturb another that was current, so that one is made current
    // again unless it is the one just destroyed.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::DestroyContext(m_frame->context);
    if (previous != m_frame->context) ImGui::SetCurrentContext(previous);
  }
  if (g_current == this) g_current = m_previous;
}

GuiSystem* GuiSystem::Current() { return g_current; }

void GuiSystem::AddInputText(std::string_view utf8) { m_frame->pendingText.append(utf8); }

// ImGui clears Valid when a new frame starts, so stale lists are not handed out.
const ImDrawData* GuiSystem::DrawData() const { return m_drawData && m_drawData->Valid ? m_drawData : nullptr; }

bool GuiSystem::InPass() const { return m_frame->inPass; }

GuiFrame* GuiSystem::ActiveFrame() { return m_frame->inPass ? m_frame.get() : nullptr; }

// Retained UI alone is reason enough; otherwise one enabled component that wants the GUI will do.
// Null entries in the list are skipped.
bool GuiSystem::WantsFrame() const {
  if (m_paintUi) return true;
  for (Component* c : m_world.GuiList())
    if (c && c->IsActiveAndEnabled() && c->WantsGUI()) return true;
  return false;
}

void GuiSystem::EnsureContext() {
  if (m_frame->context) {
    ImGui::SetCurrentContext(m_frame->context);
    return;
  }
  // The context borrows the shared atlas and does not own it, so destroying the context leaves the
  // fonts intact.
  m_frame->context = ImGui::CreateContext(&GuiFonts::Atlas());
  ImGui::SetCurrentContext(m_frame->context);
  ImGuiIO& io = ImGui::GetIO();
  // Null file names stop ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  io.ConfigInputTextCursorBlink = true;
  for (const KeyPair& k : kKeyMap) io.KeyMap[k.imgui] = static_cast<int>(k.key);
  // Copy and paste in text fields go through the engine's clipboard.
  io.SetClipboardTextFn = [](void*, const char* text) { Clipboard::SetText(text ? text : ""); };
  io.GetClipboardTextFn = [](void* user) -> const char* {
    auto* frame = static_cast<GuiFrame*>(user);
    // ImGui receives a bare pointer, so the text has to outlive this call; the frame's string
    // holds it.
    frame->clipboard = Clipboard::GetText();
    return frame->clipboard.c_str();
  };
  io.ClipboardUserData = m_frame.get();
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.ScrollbarRounding = 0.0f;
  style.WindowMinSize = ImVec2(1.0f, 1.0f);
  m_painter = std::make_unique<UiPainter>();
  // One empty frame, so the screen window exists when the first real frame
  // looks for what the pointer is over (a press on frame one counts).
  io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  BeginScreen();
  ImGui::End();
  // Matches the two style variables BeginScreen pushes and leaves to its caller.
  ImGui::PopStyleVar(2);
  ImGui::EndFrame();
}

void GuiSystem::BeginScreen() {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin("##VexaScreen", nullptr, kScreenFlags);
}

void GuiSystem::FeedInput() {
  ImGuiIO& io = ImGui::GetIO();
  const float h = static_cast<float>(Screen::height());
  io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), h);
  // ImGui needs a time step above zero, so a frame with no elapsed time gets a tiny one.
  io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);

  const InputFrame& in = Input::Current();
  Vec2 pointer = in.mousePosition;
  bool down = in.MouseButton(0);
  // The first touch replaces the mouse as pointer. Its Ended phase counts as released but still
  // carries a position, so the release lands where the finger was.
  if (in.touchCount > 0) {
    const Touch& t = in.touches[0];
    pointer = t.position;
    down = t.phase != TouchPhase::Ended;
  }
  // Input counts y from the bottom and ImGui from the top: on a 600 pixel high screen, y 100
  // becomes 500.
  io.MousePos = ImVec2(pointer.x, h - pointer.y);
  io.MouseDown[0] = down;
  io.MouseDown[1] = in.MouseButton(1);
  io.MouseDown[2] = in.MouseButton(2);

  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    int& queued = m_frame->queuedPresses[static_cast<std::size_t>(k)];
    // Two presses within one frame queue 2. The key reads as down in this frame and the next while
    // TakeQueuedPresses takes one each time, so both register even if the key is already up.
    queued += Input::GetKeyDownCount(key);
    io.KeysDown[k] = in.Key(key) || queued > 0;
  }
  io.KeyCtrl = in.Key(KeyCode::LeftControl) || in.Key(KeyCode::RightControl);
  io.KeyShift = in.Key(KeyCode::LeftShift) || in.Key(KeyCode::RightShift);
  io.KeyAlt = in.Key(KeyCode::LeftAlt) || in.Key(KeyCode::RightAlt);
  io.MouseWheel = m_wheel;
  // Consumed here, so one wheel turn does not scroll again next frame.
  m_wheel = 0.0f;
  if (!m_frame->pendingText.empty()) {
    io.AddInputCharactersUTF8(m_frame->pendingText.c_str());
    m_frame->pendingText.clear();
  }
}

// After NewFrame: each key with a queued press is pressed in this frame,
// also one held since the last (the GUI sees a press where the key's held
// time is 0).
void GuiSystem::TakeQueuedPresses() {
  ImGuiIO& io = ImGui::GetIO();
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
    int& queued = m_frame->queuedPresses[static_cast<std::size_t>(k)];
    if (queued <= 0) continue;
    --queued;
    // NewFrame works out the held times itself, so setting this any earlier would be overwritten.
    io.KeysDownDuration[k] = 0.0f;
  }
}

void GuiSystem::GuiBegin() {
  // Cleared before the early return, so a frame without GUI does not show the previous one's
  // drawing.
  m_drawData = nullptr;
  if (!WantsFrame()) return;
  EnsureContext();
  FeedInput();
  ImGui::NewFrame();
  TakeQueuedPresses();
  // The background list lies behind all ImGui windows, so immediate-mode controls appear over the
  // retained UI.
  if (m_paintUi) m_painter->Paint(m_world, *ImGui::GetBackgroundDrawList());

  BeginScreen();
  m_frame->groups.clear();
  m_frame->groups.push_back({GuiGroup::Kind::Screen, ImVec2(0, 0), 2});
  // Numbering restarts each pass, so the same sequence of controls gets the same ids and keeps its
  // focus and press state.
  m_frame->controlIndex = 0;
  m_frame->inPass = true;
}

void GuiSystem::CloseOpenGroups() {
  auto& groups = m_frame->groups;
  if (groups.size() > 1) Log::Error("GUI: a scroll view or window was left open at the end of the GUI pass");
  // Closes from the innermost outwards, as ImGui requires. The screen group goes last in the same
  // loop, which is why only a size above 1 is an error.
  while (!groups.empty()) {
    const GuiGroup g = groups.back();
    groups.pop_back();
    if (g.kind == GuiGroup::Kind::ScrollView) ImGui::EndChild();
    else ImGui::End();
    ImGui::PopStyleVar(g.styleVars);
  }
}

void GuiSystem::GuiEnd() {
  if (!m_frame->inPass) return;
  // Cleared first, so a GUI call made from here on counts as outside the pass.
  m_frame->inPass = false;
  CloseOpenGroups();
  // Unwinds what is still left on ImGui's own stacks before Render; the null callback means
  // nothing is reported.
  ImGui::ErrorCheckEndFrameRecover(nullptr);
  ImGui::Render();
  m_drawData = ImGui::GetDrawData();
}

} // namespace Engine
