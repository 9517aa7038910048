// The GUI calls over Dear ImGui: controls placed by absolute rectangles in
// the current group, drawn with the styles, interacting through ImGui's
// item and active-id machinery.
#include "Engine/Gui/Gui.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Gui/GuiDraw.h"
#include "Engine/Gui/GuiFonts.h"
#include "Engine/Gui/GuiFrame.h"
#include "Engine/Gui/GuiSystem.h"

#include <cstdint>
#include <cstdio>

namespace Engine {

namespace {
// Turns each control call into ImGui work done on the spot, with no control objects kept between
// calls. A control first asks Pass for the running frame, maps its rectangle to the screen through
// the innermost group's origin, and draws with a style tinted by the shared colours; buttons and
// text fields also take input through ImGui. Scroll views and windows push a group when they open
// and CloseGroup pops it, so opens and closes must nest. Colours and skin sit in one static state
// that lasts from pass to pass until it is set again or reset.
struct GuiState {
  Color background = Color::White();
  Color content = Color::White();
  Color tint = Color::White();
  GuiSkin skin = GuiSkin::Default();
};

// Built on the first call, so the default skin is not created during static initialisation.
GuiState& State() {
  static GuiState state;
  return state;
}

// The pass the call belongs to; outside one, one error line per frame.
GuiFrame* Pass(const char* call) {
  // Null covers both cases, no current system and a system between passes, so callers test only
  // the returned pointer.
  if (GuiSystem* system = GuiSystem::Current())
    if (GuiFrame* f = system->ActiveFrame()) return f;
  // Shared by all calls: after one stray Button, a stray Label in the same frame logs nothing. It
  // starts at -1 so that frame 0 can still log.
  static std::int64_t loggedFrame = -1;
  if (loggedFrame != Time::frameCount()) {
    loggedFrame = Time::frameCount();
    Log::Error(std::string("GUI: ") + call + " called outside a GUI pass");
  }
  return nullptr;
}

// Channels multiply, alpha included: a background colour of 0.5 under a tint of 0.5 draws the
// texture at 0.25.
Color BackgroundTint() { return Multiply(State().background, State().tint); }
Color TextTint(Color text) { return Multiply(text, Multiply(State().content, State().tint)); }

// The press look comes first, then hover, then normal. A held control whose active state has no
// background falls back to hover, and the text colour comes from whichever state is picked, so a
// state that sets only a text colour is never used.
const GuiStyleState& Pick(const GuiStyle& style, bool hovered, bool held) {
  if (held && style.active.background) return style.active;
  if ((hovered || held) && style.hover.background) return style.hover;
  return style.normal;
}

ImRect Inner(const ImRect& r, const GuiOffset& p) {
  return ImRect(r.Min.x + p.left, r.Min.y + p.top, r.Max.x - p.right, r.Max.y - p.bottom);
}

// Intersects the control with the window's current clip rectangle, so text stays inside both the
// control and a surrounding scroll view. The result is packed as left, top, right, bottom.
ImVec4 ClipTo(const ImRect& r) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 a = list->GetClipRectMin(), b = list->GetClipRectMax();
  return ImVec4(std::max(a.x, r.Min.x), std::max(a.y, r.Min.y), std::min(b.x, r.Max.x), std::min(b.y, r.Max.y));
}

// Background and text of a control in the given state.
void DrawControl(const ImRect& bb, std::string_view text, const GuiStyle& style, const GuiStyleState& state) {
  ImDrawList& list = *ImGui::GetWindowDrawList();
  DrawTexture(list, bb, state.background, BackgroundTint());
  const ImVec4 clip = ClipTo(bb);
  DrawAlignedText(list, Inner(bb, style.padding), text, style.EffectiveFontSize(), style.alignment,
                  TextTint(state.textColor), style.wordWrap, &clip);
}

// ImGui calls this when the edited text no longer fits its buffer. UserData is the frame's edit
// string; resizing may move its storage, so Buf has to be pointed at the new data before
// returning.
int ResizeText(ImGuiInputTextCallbackData* data) {
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    auto* text = static_cast<std::string*>(data->UserData);
    text->resize(static_cast<std::size_t>(data->BufTextLen));
    data->Buf = text->data();
  }
  return 0;
}

// Ends the innermost group when it is of the kind the call closes.
void CloseGroup(const char* call, GuiGroup::Kind kind) {
  GuiFrame* f = Pass(call);
  if (!f) return;
  // The screen group is pushed before a pass starts and is of neither closable kind, so back() is
  // valid here and a surplus End call cannot pop it. On a mismatch the stack stays as it is.
  if (f->groups.back().kind != kind) {
    Log::Error(std::string("GUI: ") + call + " without a matching open " +
               (kind == GuiGroup::Kind::Window ? "window" : "scroll view"));
    return;
  }
  // Read before pop_back destroys the group. The variables were pushed before the ImGui window
  // began, so they are popped after it ends.
  const int vars = f->groups.back().styleVars;
  f->groups.pop_back();
  if (kind == GuiGroup::Kind::Window) ImGui::End();
  else ImGui::EndChild();
  ImGui::PopStyleVar(vars);
}

// ImGui supplies only placement, input and clipping here; the look comes from the GuiStyle, hence
// no decoration and no background.
constexpr ImGuiWindowFlags kWindowFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                          ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav |
                                          ImGuiWindowFlags_NoFocusOnAppearing;
} // namespace

// With a group origin of (100, 50), the rectangle x 10, y 20, 80 wide and 30 high becomes (110,
// 70) to (190, 100).
ImRect GuiFrame::ToScreen(const Rect& r) const {
  const ImVec2 o = groups.empty() ? ImVec2(0, 0) : groups.back().origin;
  return ImRect(o.x + r.x, o.y + r.y, o.x + r.x + r.width, o.y + r.y + r.height);
}

// The fixed size replaces the width or height before the mapping, so drawing and hit testing use
// the same rectangle.
ImRect GuiFrame::ToScreen(const Rect& r, const GuiStyle& style) const {
  Rect sized = r;
  if (style.fixedWidth > 0.0f) sized.width = style.fixedWidth;
  if (style.fixedHeight > 0.0f) sized.height = style.fixedHeight;
  return ToScreen(sized);
}

// --- controls ----------------------------------------------------------------

bool Gui::LoadFont(const std::string& path, float size) { return GuiFonts::LoadFont(path, size); }

bool Gui::Button(const Rect& position, std::string_view text) { return Button(position, text, skin().button); }

bool Gui::Button(const Rect& position, std::string_view text, const GuiStyle& style) {
  GuiFrame* f = Pass("Button");
  if (!f) return false;
  const ImRect bb = f->ToScreen(position, style);
  // The id is hashed from the control's number in this pass, so it stays the same only while the
  // same numbered controls come before it. Labels and boxes take no number and can come and go
  // without shifting ids.
  const ImGuiID id = ImGui::GetID(reinterpret_cast<const void*>(static_cast<std::intptr_t>(f->NextControl())));
  bool hovered = false, held = false, pressed = false;
  // ItemAdd returns false for a clipped item, which then skips input and keeps all three flags
  // false. Its number is already used up, so scrolling a button out of view does not renumber the
  // ones after it.
  if (ImGui::ItemAdd(bb, id)) pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
  DrawControl(bb, text, style, Pick(style, hovered, held));
  return pressed;
}

std::string Gui::TextField(const Rect& position, std::string_view text) {
  return TextField(position, text, skin().textField);
}

std::string Gui::TextField(const Rect& position, std::string_view text, const GuiStyle& style) {
  GuiFrame* f = Pass("TextField");
  // Outside a pass the caller gets its own text back, so assigning the result to the source loses
  // nothing.
  if (!f) return std::string(text);
  const ImRect bb = f->ToScreen(position, style);
  // The pushed number makes the fixed label unique per field. The id is computed under the same id
  // stack as the InputTextEx call below, so both agree and focus can be known before the field is
  // drawn.
  ImGui::PushID(f->NextControl());
  const ImGuiID id = ImGui::GetID("##field");
  const bool focused = ImGui::GetActiveID() == id;
  const GuiStyleState& state = focused && style.active.background ? style.active : style.normal;
  DrawTexture(*ImGui::GetWindowDrawList(), bb, state.background, BackgroundTint());

  const float size = style.EffectiveFontSize();
  ImFont* font = GuiFonts::ForSize(size);
  ImGui::PushFont(font);
  // Baked fonts come in few sizes, so the window scale covers the difference: size 14 drawn with
  // the 16 pixel font gives 0.875.
  ImGui::SetWindowFontScale(size / font->FontSize);
  // Centres the single line vertically: a 30 pixel high field with size 14 text gets 8 pixels
  // above it. A field lower than its text gets 0, not a negative padding.
  const float padY = std::max(0.0f, (bb.GetHeight() - size) * 0.5f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(style.padding.left, padY));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0f);
  // ImGui's own frame is made transparent in its three states because the style's background is
  // already drawn beneath it.
  ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, ToImColor(TextTint(state.textColor)));

  // Refilled from the caller on each call, as one buffer serves all fields.
  f->edit.assign(text);
  ImGui::SetCursorScreenPos(bb.Min);
  // The size passed counts the terminator, which capacity() leaves out, hence the + 1. Longer
  // input goes through ResizeText.
  ImGui::InputTextEx("##field", nullptr, f->edit.data(), static_cast<int>(f->edit.capacity()) + 1, bb.GetSize(),
                     ImGuiInputTextFlags_CallbackResize, ResizeText, &f->edit);

  // The counts must match the pushes above: four colours and three style variables. The font scale
  // belongs to the window, so it is set back to 1 for whatever is drawn there next.
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(3);
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopFont();
  ImGui::PopID();
  return f->edit;
}

void Gui::Label(const Rect& position, std::string_view text) { Label(position, text, skin().label); }

void Gui::Label(const Rect& position, std::string_view text, const GuiStyle& style) {
  if (GuiFrame* f = Pass("Label")) DrawControl(f->ToScreen(position, style), text, style, style.normal);
}

void Gui::Box(const Rect& position, std::string_view text) { Box(position, text, skin().box); }

void Gui::Box(const Rect& position, std::string_view text, const GuiStyle& style) {
  if (GuiFrame* f = Pass("Box")) DrawControl(f->ToScreen(position, style), text, style, style.normal);
}

// --- scroll views ------------------------------------------------------------

Vec2 Gui::BeginScrollView(const Rect& position, Vec2 scrollPosition, const Rect& viewRect, bool alwaysShowHorizontal,
                          bool alwaysShowVertical) {
  GuiFrame* f = Pass("BeginScrollView");
  if (!f) return scrollPosition;
  const ImRect bb = f->ToScreen(position);
  const ImGuiID id = ImGui::GetID(reinterpret_cast<const void*>(static_cast<std::intptr_t>(f->NextControl())));
  const GuiSkin& s = skin();
  // One thickness serves both scrollbars, taken from the vertical style, with 15 pixels when that
  // style sets none.
  const float bar = s.verticalScrollbar.fixedWidth > 0.0f ? s.verticalScrollbar.fixedWidth : 15.0f;

  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, bar);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 0.0f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoNav;
  // Without the always flag, a horizontal bar is allowed only when the content is wider than the
  // view; ImGui adds a vertical bar by itself when needed.
  if (alwaysShowHorizontal) flags |= ImGuiWindowFlags_AlwaysHorizontalScrollbar;
  else if (viewRect.width > position.width) flags |= ImGuiWindowFlags_HorizontalScrollbar;
  if (alwaysShowVertical) flags |= ImGuiWindowFlags_AlwaysVerticalScrollbar;

  // The caller's offset wins when it changed since the last pass; else
  // ImGui's own (which took this frame's wheel input) stands.
  auto known = f->scrolls.find(id);
  // A caller that passes back the value returned last time matches the stored one exactly, so no
  // scroll is forced and wheel or bar movement survives. A view not seen before starts at the
  // caller's offset.
  if (known == f->scrolls.end() || !(known->second == scrollPosition))
    ImGui::SetNextWindowScroll(ImVec2(scrollPosition.x, scrollPosition.y));
  ImGui::SetNextWindowContentSize(ImVec2(viewRect.width, viewRect.height));
  ImGui::SetCursorScreenPos(bb.Min);
  ImGui::BeginChildEx(nullptr, id, bb.GetSize(), false, flags);

  const Vec2 scroll{ImGui::GetScrollX(), ImGui::GetScrollY()};
  f->scrolls[id] = scroll;
  const ImVec2 pos = ImGui::GetWindowPos();
  // The origin moves against the scroll. For a view at (10, 20) scrolled down by 50 with viewRect
  // at (0, 0), it is (10, -30), so content at y 60 lands on screen y 30. The 4 is the number of
  // style variables pushed above.
  f->groups.push_back({GuiGroup::Kind::ScrollView, ImVec2(pos.x - scroll.x - viewRect.x, pos.y - scroll.y - viewRect.y), 4});
  return scroll;
}

void Gui::EndScrollView() { CloseGroup("EndScrollView", GuiGroup::Kind::ScrollView); }

// --- windows -----------------------------------------------------------------

void Gui::BeginWindow(int id, const Rect& clientRect, std::string_view title) {
  BeginWindow(id, clientRect, title, skin().window);
}

void Gui::BeginWindow(int id, const Rect& clientRect, std::string_view title, const GuiStyle& style) {
  GuiFrame* f = Pass("BeginWindow");
  if (!f) return;
  char name[40];
  // The name is the window's identity in ImGui, so a stable id keeps its state between passes. The
  // leading ## hides it as a label; the visible title is drawn by DrawControl.
  std::snprintf(name, sizeof name, "##VexaWindow%d", id);
  ImGui::SetNextWindowPos(ImVec2(clientRect.x, clientRect.y));
  // At least one pixel each way, so an empty or negative rectangle still gives ImGui a valid size.
  ImGui::SetNextWindowSize(ImVec2(std::max(clientRect.width, 1.0f), std::max(clientRect.height, 1.0f)));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::Begin(name, nullptr, kWindowFlags);
  // Pushed before the background is drawn, so ToScreen maps (0, 0) to this window's corner and not
  // to the enclosing group. The 3 matches the style variables pushed above.
  f->groups.push_back({GuiGroup::Kind::Window, ImVec2(clientRect.x, clientRect.y), 3});
  DrawControl(f->ToScreen({0, 0, clientRect.width, clientRect.height}), title, style, style.normal);
}

void Gui::EndWindow() { CloseGroup("EndWindow", GuiGroup::Kind::Window); }

// --- colours and skin ---------------------------------------------------------

Color Gui::backgroundColor() { return State().background; }
void Gui::SetBackgroundColor(Color color) { State().background = color; }
Color Gui::contentColor() { return State().content; }
void Gui::SetContentColor(Color color) { State().content = color; }
Color Gui::color() { return State().tint; }
void Gui::SetColor(Color color) { State().tint = color; }
// Returns the live skin, not a copy: changes made through the reference show in later calls that
// use the default styles.
GuiSkin& Gui::skin() { return State().skin; }
void Gui::SetSkin(const GuiSkin& skin) { State().skin = skin; }

// Each GuiSystem calls this when constructed, so colours and skin edits do not carry over from an
// earlier one.
void Gui::ResetState() { State() = GuiState{}; }

} // namespace Engine
