// Drawing the panel on every GUI pass: the access-code prompt and the entry
// list with its three kinds of row, the dropdowns' pop-up option lists.
#include "Modules/CheatCode.h"

#include "Engine/Gui/Gui.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Texture.h"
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
  if (FontSize != 0) return;
  // W / 27 on a phone held upright; on a wide window the height bounds it,
  // so that 12 rows (1.2 h = 2.4 FontSize each) fit in the list's 0.9 H.
  FontSize = std::max(1, std::min(Engine::Screen::width() / 27, Engine::Screen::height() / kHeightPerFont));
  ButtonSize = {static_cast<float>(FontSize) * 10, static_cast<float>(FontSize) * 2};
}

std::string CheatCode::Ellipsised(std::string_view text, float width, const Engine::GuiStyle& style) {
  if (style.CalcSize(text).x <= width) return std::string(text);
  std::string cut(text);
  while (!cut.empty()) {
    cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back(); // whole characters
    if (style.CalcSize(cut + "...").x <= width) break;
  }
  return cut + "...";
}

float CheatCode::ScrollbarWidth() { return 0.05f * W(); }

Rect CheatCode::OptionListRect(const DropdownParam& dropdown) const {
  const float h = RowHeight(), option = 0.9f * h, screenH = H();
  const float full = option * static_cast<float>(dropdown.options.size());
  const Rect& d = dropdown.dropdownRect;
  const float buttonTop = d.y - m_ScrollviewVector2.y;
  const float below = screenH - (buttonTop + d.height), above = buttonTop;
  const float wanted = std::min(10 * option, full);
  // Below the button when it fits there, else where there is more room;
  // never taller than that room (the list scrolls).
  const bool down = wanted <= below || below >= above;
  const float height = std::max(0.0f, std::min(wanted, down ? below : above));
  // A list that scrolls gets its scrollbar beside the options, not over them.
  const float width = d.width + (height < full ? ScrollbarWidth() : 0.0f);
  return {d.x - m_ScrollviewVector2.x, down ? buttonTop + d.height : buttonTop - height, width, height};
}

void CheatCode::InitGuiParams() {
  if (m_ButtonStyle) return;
  const Engine::GuiSkin& skin = Gui::skin();
  m_ButtonStyle = skin.button;
  m_ButtonStyle->fontSize = FontSize;
  m_ButtonDropdownSelectedStyle = *m_ButtonStyle;
  m_ButtonDropdownSelectedStyle.normal.textColor = {0, 1, 1, 1};
  m_InputFieldStyle = skin.textField;
  m_InputFieldStyle.fontSize = FontSize;
  // Opaque, so the game's HUD does not show through what is typed.
  m_FieldTexture = std::make_shared<Engine::Texture>("CheatCodeField", 1, 1, std::vector<std::uint8_t>{40, 44, 54, 255});
  m_InputFieldStyle.normal.background = m_FieldTexture;
  m_InputFieldStyle.normal.textColor = Engine::Color::White();
  m_InputFieldStyle.active.background = m_FieldTexture;
  m_InputFieldStyle.active.textColor = Engine::Color::White();
  m_LabelTextStyle = skin.label;
  m_LabelTextStyle.fontSize = FontSize;
  m_LabelTextStyle.normal.textColor = Engine::Color::White();
  // Labels sit against what they name (the search field, a row's field or
  // dropdown), centred in the row: on a narrow screen "Search" then keeps
  // clear of "Close".
  m_LabelTextStyle.alignment = Engine::TextAnchor::MiddleRight;
  m_CaptionStyle = m_LabelTextStyle;
  m_CaptionStyle.alignment = Engine::TextAnchor::MiddleCenter;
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

bool CheatCode::WantsGUI() const { return IsLivePanel() && m_ShowCheatCodeState != ShowCheatCodeState::Hide; }

void CheatCode::OnGUI() {
  if (!IsLivePanel()) return;
  InitGuiParams();
  if (m_ShowCheatCodeState == ShowCheatCodeState::ShowPasswordInput) DrawPasswordInput();
  else if (m_ShowCheatCodeState == ShowCheatCodeState::ShowCheatCode) DrawCheatCodeList();
}

void CheatCode::DrawPasswordInput() {
  const float h = RowHeight();
  // The caption, then the field below it, together in the box the field
  // alone would take (50 to 350 from the top).
  const Rect caption{(W() - 0.5f * W()) * 0.5f, 50, 0.5f * W(), h};
  const Rect field{caption.x, caption.y + h + 10, caption.width, 300 - h - 10};

  // The invisible close area over the lower three quarters, minus the code
  // field: a tap in the field focuses it, it never closes the prompt.
  const Engine::Color saved = Gui::backgroundColor();
  Gui::SetBackgroundColor(Engine::Color::Clear());
  Rect parts[4];
  const int n = Subtract({0, 0.25f * H(), W(), 0.75f * H()}, field, parts);
  bool close = false;
  for (int i = 0; i < n; ++i) close |= Gui::Button(parts[i], "", *m_ButtonStyle);
  Gui::SetBackgroundColor(saved);
  if (close) SetCheatCodeState(ShowCheatCodeState::Hide);

  DrawRect(caption, {0, 0, 0, 0.6f});
  Gui::Label(caption, "Access code", m_CaptionStyle);
  m_PasswordInputEditString = Gui::TextField(field, m_PasswordInputEditString, m_InputFieldStyle);
  if (Normalised(m_PasswordInputEditString) == Normalised(AccessCode())) {
    m_HaveInputPassword = true;
    SetCheatCodeState(ShowCheatCodeState::ShowCheatCode);
  }
  if (GuiButton({0, 50 + 300 + 0.5f * h, 0, h}, "Send")) SetCheatCodeState(ShowCheatCodeState::Hide);
}

void CheatCode::DrawCheatCodeList() {
  const float w = W(), screenH = H(), h = RowHeight();
  DrawRect({0, 0, w, screenH}, {0, 0, 0, 0.5f});
  if (GuiButton({20, 20, 0, h}, "Close")) SetCheatCodeState(ShowCheatCodeState::Hide);
  // The search field ends left of the scrollbar's column; its label keeps
  // a gap to the typed text.
  const float scrollbar = ScrollbarWidth();
  const Rect search{w - scrollbar - 10 - 300, 20, 300, h};
  m_InputSearchString = Gui::TextField(search, m_InputSearchString, m_InputFieldStyle);
  Gui::Label({search.x - kLabelGap - 150, 20, 150, h}, "Search", m_LabelTextStyle);
  Gui::skin().verticalScrollbar.fixedWidth = scrollbar;

  m_Visible.clear();
  for (const Entry& entry : m_CheatCodeParamList)
    if (m_InputSearchString.empty() || ContainsIgnoringCase(entry->buttonText, m_InputSearchString))
      m_Visible.push_back(entry);
  const float n = static_cast<float>(m_Visible.size());
  const float top = screenH - 0.9f * screenH;
  m_ScrollviewVector2 = Gui::BeginScrollView({0, top, w, 0.9f * screenH}, m_ScrollviewVector2,
                                             {0, top, w, std::max(0.9f * screenH, 1.2f * h * (n + 7))});
  for (std::size_t i = 0; i < m_Visible.size(); ++i) {
    const Entry& entry = m_Visible[i];
    const Rect row{0, top + 1.2f * h * static_cast<float>(i), 0, h};
    switch (entry->type) {
      case CheatCodeType::Button:
        if (GuiButton(row, Ellipsised(entry->buttonText, w - 2 * ScrollbarWidth() - 50, *m_ButtonStyle))) Invoke(entry);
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
  const float f = inputs.size() > 1 ? 2.0f / 3.0f : 0.5f;
  const float room = w - ScrollbarWidth() - 10 - (f * w + 10) - 50; // the auto-size adds 50
  if (GuiButton({f * w + 10, row.y, 0, h}, Ellipsised(entry->buttonText, room, *m_ButtonStyle))) Invoke(entry);
  if (inputs.empty()) return;

  float labelsWidth = 0;
  for (const auto& input : inputs) labelsWidth += std::trunc(m_LabelTextStyle.CalcSize(input->label + ": ").x);
  const float m = static_cast<float>(inputs.size());
  const float fieldWidth = std::min(static_cast<float>(Engine::Screen::width() / 4), (f * w - labelsWidth) / m);
  float x = f * w;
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
  float widest = 0;
  for (const std::string& option : dropdown->options) widest = std::max(widest, m_ButtonStyle->CalcSize(option).x);
  const float width = std::clamp(widest, 3 * h, 0.45f * w); // 3 h is 0.22 W, always below the top
  const Rect button{0.5f * w, row.y, width, h};
  dropdown->dropdownRect = button;
  if (GuiButton(button, dropdown->isShowOption ? "Close" : dropdown->selected()))
    dropdown->isShowOption = !dropdown->isShowOption;
  const std::string label = Ellipsised(entry->buttonText + ": ", 0.5f * w - 10, m_LabelTextStyle);
  const float labelWidth = m_LabelTextStyle.CalcSize(label).x;
  Gui::Label({0.5f * w - labelWidth, row.y, labelWidth, h}, label, m_LabelTextStyle);
  if (dropdown->isShowOption) DrawOptionList(entry, button, index);
}

void CheatCode::DrawOptionList(const Entry& entry, const Rect& dropdown, int index) {
  DropdownParam& param = *entry->dropdownParam;
  const float h = RowHeight(), option = 0.9f * h;
  const auto count = static_cast<float>(param.options.size());
  const float full = option * count;
  const Rect popup = OptionListRect(param);
  Gui::BeginWindow(index, popup, "");
  param.scrollViewVector =
      Gui::BeginScrollView({0, 0, popup.width, popup.height}, param.scrollViewVector, {0, 0, dropdown.width, full});
  // (The options keep the button's width; a scrollbar takes the rest.)
  Gui::Box({0, 0, dropdown.width, std::max(h, option * count)}, "");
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
  param.value = chosen;
  Invoke(entry);
}

} // namespace _VexaModules
