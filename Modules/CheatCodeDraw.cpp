// Drawing the panel on every GUI pass: the access-code prompt and the entry
// list with its three kinds of row, the dropdowns' pop-up option lists.
#include "Modules/CheatCode.h"

#include "Engine/Gui/Gui.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Text/NumberText.h"
#include "Modules/TextSearch.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace _VexaModules {

using Engine::Gui;
using Engine::Rect;

// Draws the panel in immediate mode: each GUI pass redraws either the code prompt or the entry
// list, depending on the state, and acts on a control's result right where it is drawn. Sizes come
// from the screen width and are worked out once; the styles follow on the first pass and use those
// sizes. A click on an entry goes through Invoke in the middle of the pass, so handlers may change
// the entry list while rows are being drawn.
int CheatCode::FontSize = 0;
Engine::Vec2 CheatCode::ButtonSize;

namespace {
float W() { return static_cast<float>(Engine::Screen::width()); }
float H() { return static_cast<float>(Engine::Screen::height()); }
float RowHeight() { return CheatCode::ButtonSize.y; }

// The inner cast is needed because std::tolower is undefined for negative values, which non-ASCII
// bytes have where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Lower-cased, then trimmed of surrounding white space.
std::string Normalised(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  return std::string(Engine::NumberText::TrimAsciiSpace(lower));
}

// The parts of `area` outside `hole`: up to four rectangles.
int Subtract(const Rect& area, const Rect& hole, Rect out[4]) {
  const float top = std::max(area.yMin(), hole.yMin()), bottom = std::min(area.yMax(), hole.yMax());
  const float left = std::max(area.xMin(), hole.xMin()), right = std::min(area.xMax(), hole.xMax());
  // No overlap, or only a shared edge: the whole area stays as one part.
  if (top >= bottom || left >= right) {
    out[0] = area;
    return 1;
  }
  // Full-width strips above and below the overlap, then left and right pieces at its height only,
  // so the parts never overlap. On a 2000 by 1000 screen the prompt's area {0, 250, 2000, 750}
  // minus the field {500, 50, 1000, 300} gives three: {0, 350, 2000, 650}, {0, 250, 500, 100} and
  // {1500, 250, 500, 100}.
  int n = 0;
  if (top > area.yMin()) out[n++] = {area.x, area.y, area.width, top - area.y};
  if (bottom < area.yMax()) out[n++] = {area.x, bottom, area.width, area.yMax() - bottom};
  if (left > area.xMin()) out[n++] = {area.x, top, left - area.x, bottom - top};
  if (right < area.xMax()) out[n++] = {right, top, area.xMax() - right, bottom - top};
  return n;
}
} // namespace

void CheatCode::InitSizes() {
  // Both sizes are static, and a FontSize of 0 means not yet computed. A width of 1080 gives font
  // size 40 and a button size of 400 by 80; a later change of screen size does not alter them.
  if (FontSize != 0) return;
  FontSize = Engine::Screen::width() / 27;
  ButtonSize = {static_cast<float>(FontSize) * 10, static_cast<float>(FontSize) * 2};
}

void CheatCode::InitGuiParams() {
  // m_ButtonStyle doubles as the done flag: the rest runs once, on the first pass, before any
  // drawing code dereferences it. InitSizes must have run by then, as FontSize is read here.
  if (m_ButtonStyle) return;
  const Engine::GuiSkin& skin = Gui::skin();
  m_ButtonStyle = skin.button;
  m_ButtonStyle->fontSize = FontSize;
  // Taken after the font size is set, so the selected option differs from the others in text
  // colour alone.
  m_ButtonDropdownSelectedStyle = *m_ButtonStyle;
  m_ButtonDropdownSelectedStyle.normal.textColor = {0, 1, 1, 1};
  m_InputFieldStyle = skin.textField;
  m_InputFieldStyle.fontSize = FontSize;
  m_LabelTextStyle = skin.label;
  m_LabelTextStyle.fontSize = FontSize;
  m_LabelTextStyle.normal.textColor = Engine::Color::White();
  // Labels sit against what they name (the search field, a row's field or
  // dropdown), centred in the row: on a narrow screen "Search" then keeps
  // clear of "Close".
  m_LabelTextStyle.alignment = Engine::TextAnchor::MiddleRight;
}

bool CheatCode::GuiButton(Rect rect, std::string_view text) { return GuiButton(rect, text, *m_ButtonStyle); }

bool CheatCode::GuiButton(Rect rect, std::string_view text, const Engine::GuiStyle& style) {
  // A width of 0 asks for a button fitted to its text, and an x of 0 then asks for centring. On a
  // 1080 wide screen, text 150 wide gives width 200 and x 440. "Close" passes x 20 and so stays at
  // the left.
  if (rect.width == 0) {
    rect.width = style.CalcSize(text).x + 50;
    if (rect.x == 0) rect.x = static_cast<float>(Engine::Screen::width() / 2) - rect.width * 0.5f;
  }
  return Gui::Button(rect, text, style);
}

void CheatCode::DrawRect(const Rect& position, Engine::Color color, std::string_view content) {
  // The background colour is shared GUI state; without restoring it, later controls would be
  // tinted too.
  const Engine::Color saved = Gui::backgroundColor();
  Gui::SetBackgroundColor(color);
  Gui::Box(position, content, m_TextureStyle);
  Gui::SetBackgroundColor(saved);
}

void CheatCode::OnGUI() {
  if (!IsLivePanel()) return;
  InitGuiParams();
  if (m_ShowCheatCodeState == ShowCheatCodeState::ShowPasswordInput) DrawPasswordInput();
  else if (m_ShowCheatCodeState == ShowCheatCodeState::ShowCheatCode) DrawCheatCodeList();
}

void CheatCode::DrawPasswordInput() {
  const float h = RowHeight();
  // Half the screen wide and centred: at width 1080 it runs from x 270 to 810, and at any size
  // from y 50 to 350.
  const Rect field{(W() - 0.5f * W()) * 0.5f, 50, 0.5f * W(), 300};

  // The invisible close area over the lower three quarters, minus the code
  // field: a tap in the field focuses it, it never closes the prompt.
  const Engine::Color saved = Gui::backgroundColor();
  Gui::SetBackgroundColor(Engine::Color::Clear());
  Rect parts[4];
  const int n = Subtract({0, 0.25f * H(), W(), 0.75f * H()}, field, parts);
  bool close = false;
  // `|=` still draws the remaining parts after a hit, where `||` would skip them and change the
  // set of controls within the pass.
  for (int i = 0; i < n; ++i) close |= Gui::Button(parts[i], "", *m_ButtonStyle);
  Gui::SetBackgroundColor(saved);
  if (close) SetCheatCodeState(ShowCheatCodeState::Hide);

  m_PasswordInputEditString = Gui::TextField(field, m_PasswordInputEditString, m_InputFieldStyle);
  // Compared on every pass, so the list opens as soon as the text matches, with no press of a
  // button. Case and surrounding spaces do not count.
  if (Normalised(m_PasswordInputEditString) == Normalised(AccessCode())) {
    // Remembered by this panel, so the shorter tap gesture opens the list from now on.
    m_HaveInputPassword = true;
    SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
  }
  // The match above does not wait for this button; pressing it only hides the prompt.
  if (GuiButton({0, 50 + 300 + 0.5f * h, 0, h}, "Send")) SetCheatCodeState(ShowCheatCodeState::Hide);
}

void CheatCode::DrawCheatCodeList() {
  const float w = W(), screenH = H(), h = RowHeight();
  DrawRect({0, 0, w, screenH}, {0, 0, 0, 0.5f});
  if (GuiButton({20, 20, 0, h}, "Close")) SetCheatCodeState(ShowCheatCodeState::Hide);
  m_InputSearchString = Gui::TextField({w - 320, 20, 300, h}, m_InputSearchString, m_InputFieldStyle);
  Gui::Label({w - 470, 20, 150, h}, "Search", m_LabelTextStyle);
  Gui::skin().verticalScrollbar.fixedWidth = 0.05f * w;

  // The rows are drawn from this separate list because a handler may add or remove entries in
  // m_CheatCodeParamList, as ToggleClassParam does, which would break a loop over it. Such changes
  // show on the next pass.
  m_Visible.clear();
  for (const Entry& entry : m_CheatCodeParamList)
    if (m_InputSearchString.empty() || ContainsIgnoringCase(entry->buttonText, m_InputSearchString))
      m_Visible.push_back(entry);
  const float n = static_cast<float>(m_Visible.size());
  const float top = screenH - 0.9f * screenH;
  // The content starts at the same `top` as the view, so unscrolled rows sit at their screen
  // position. Its height allows seven rows beyond the last, space where an open option list can
  // hang. With h 80 and 20 rows that is 96 * 27 = 2592; short lists fall back to the view's
  // height.
  m_ScrollviewVector2 = Gui::BeginScrollView({0, top, w, 0.9f * screenH}, m_ScrollviewVector2,
                                             {0, top, w, std::max(0.9f * screenH, 1.2f * h * (n + 7))});
  for (std::size_t i = 0; i < m_Visible.size(); ++i) {
    const Entry& entry = m_Visible[i];
    const Rect row{0, top + 1.2f * h * static_cast<float>(i), 0, h};
    switch (entry->type) {
      case CheatCodeType::Button:
        if (GuiButton(row, entry->buttonText)) Invoke(entry);
        break;
      case CheatCodeType::ButtonWithInputText: DrawButtonWithInput(entry, row); break;
      case CheatCodeType::ButtonWithDropdown: DrawButtonWithDropdown(entry, row, static_cast<int>(i)); break;
    }
  }
  Gui::EndScrollView();
}

void CheatCode::DrawButtonWithInput(const Entry& entry, const Rect& row) {
  const float w = W(), h = RowHeight();
  const auto& inputs = entry->inputParams;
  // Share of the width left of the button: half for one input, two thirds for several.
  const float f = inputs.size() > 1 ? 2.0f / 3.0f : 0.5f;
  // Drawn before the fields, so the handler reads the inputs as the previous pass left them.
  if (GuiButton({f * w + 10, row.y, 0, h}, entry->buttonText)) Invoke(entry);
  if (inputs.empty()) return;

  float labelsWidth = 0;
  // An input without a label still reserves the width of ": ", here and in the loop below, so both
  // add up to the same total.
  for (const auto& input : inputs) labelsWidth += std::trunc(m_LabelTextStyle.CalcSize(input->label + ": ").x);
  const float m = static_cast<float>(inputs.size());
  // At width 1080, two inputs with labels 100 wide share 720 - 200 = 520, so each field gets 260,
  // just under the cap of 270. A single input usually meets the cap.
  const float fieldWidth = std::min(static_cast<float>(Engine::Screen::width() / 4), (f * w - labelsWidth) / m);
  float x = f * w;
  // Laid out leftwards from the button, last input first, so they read in list order from left to
  // right. Testing before the decrement ends the loop at 0 without the unsigned index wrapping.
  for (std::size_t j = inputs.size(); j-- > 0;) {
    InputParam& input = *inputs[j];
    x -= fieldWidth;
    input.value = Gui::TextField({x, row.y, fieldWidth, h}, input.Text(), m_InputFieldStyle);
    const std::string label = input.label + ": ";
    const float labelWidth = std::trunc(m_LabelTextStyle.CalcSize(label).x);
    x -= labelWidth;
    if (!input.label.empty()) Gui::Label({x, row.y, labelWidth, h}, label, m_LabelTextStyle);
  }
}

void CheatCode::DrawButtonWithDropdown(const Entry& entry, const Rect& row, int index) {
  DropdownParam* dropdown = entry->dropdownParam.get();
  if (!dropdown) return;
  const float w = W(), h = RowHeight();
  // Measured over all options, so the button keeps its width whichever one is selected.
  float widest = 0;
  for (const std::string& option : dropdown->options) widest = std::max(widest, m_ButtonStyle->CalcSize(option).x);
  const float width = std::clamp(widest, 3 * h, 0.45f * w); // 3 h is 0.22 W, always below the top
  const Rect button{0.5f * w, row.y, width, h};
  dropdown->dropdownRect = button;
  if (GuiButton(button, dropdown->isShowOption ? "Close" : dropdown->selected()))
    dropdown->isShowOption = !dropdown->isShowOption;
  const std::string label = entry->buttonText + ": ";
  const float labelWidth = m_LabelTextStyle.CalcSize(label).x;
  Gui::Label({0.5f * w - labelWidth, row.y, labelWidth, h}, label, m_LabelTextStyle);
  if (dropdown->isShowOption) DrawOptionList(entry, button, index);
}

void CheatCode::DrawOptionList(const Entry& entry, const Rect& dropdown, int index) {
  DropdownParam& param = *entry->dropdownParam;
  const float h = RowHeight(), option = 0.9f * h;
  const auto count = static_cast<float>(param.options.size());
  const float full = option * count;
  // The row's position is in scrolled content, so the scroll offset is taken off to place the
  // window: a dropdown at y 600, 80 high, scrolled by 200, opens its list at y 480. At most ten
  // options show at once; with h 80, 17 options need 1224 but get 720, and the rest scrolls.
  const Rect popup{dropdown.x - m_ScrollviewVector2.x, dropdown.y + dropdown.height - m_ScrollviewVector2.y,
                   dropdown.width, std::min(10 * option, full)};
  // The row index serves as window id, which keeps several open lists apart within a pass.
  Gui::BeginWindow(index, popup, "");
  param.scrollViewVector =
      Gui::BeginScrollView({0, 0, popup.width, popup.height}, param.scrollViewVector, {0, 0, dropdown.width, full});
  Gui::Box({0, 0, dropdown.width, std::max(h, option * count)}, "");
  // Only noted in the loop and acted on after the scroll view and window are closed, so the
  // handler never runs between a begin and its end.
  int chosen = -1;
  for (std::size_t j = 0; j < param.options.size(); ++j) {
    const bool selected = static_cast<int>(j) == param.value;
    if (Gui::Button({0, option * static_cast<float>(j), dropdown.width, option}, param.options[j],
                    selected ? m_ButtonDropdownSelectedStyle : *m_ButtonStyle))
      chosen = static_cast<int>(j);
  }
  Gui::EndScrollView();
  Gui::EndWindow();
  if (chosen < 0) return;
  param.isShowOption = false;
  // Set before Invoke, because handlers read the new index from the entry. Picking the option
  // already selected runs the handler again.
  param.value = chosen;
  Invoke(entry);
}

} // namespace _VexaModules
