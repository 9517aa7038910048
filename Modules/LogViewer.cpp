// The log viewer's rows (rebuilt only when the history, the trace or the
// view's settings changed) and its drawing: tabs, kind switches, filter, the
// list (only the rows in sight are drawn), the selected line and its copy.
#include "Modules/LogViewer.h"

#include "Engine/Gui/Gui.h"
#include "Engine/Platform/Clipboard.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Texture.h"
#include "Engine/Text/Concat.h"
#include "Framework/EventTrace.h"
#include "Framework/_BaseController.h"
#include "Modules/CheatCode.h"
#include "Modules/ShowFPS.h"
#include "Modules/TextSearch.h"
#include "Services/ServicesController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace _VexaModules {

using Engine::Gui;
using Engine::Rect;

namespace {
// Indexed by the value of LogViewer::Kind, as are kKindColors, showKind and m_KindCounts; the
// order has to follow that enumeration.
constexpr const char* kKindNames[3] = {"Log", "Warning", "Error"};
constexpr Engine::Color kKindColors[3] = {{0.85f, 0.85f, 0.85f, 1}, {1, 0.85f, 0.3f, 1}, {1, 0.45f, 0.4f, 1}};
constexpr Engine::Color kUnheard{1, 0.45f, 0.4f, 1};

// A single pixel is enough for a background of one colour.
std::shared_ptr<Engine::Texture> Flat(const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                      std::uint8_t a) {
  return std::make_shared<Engine::Texture>(name, 1, 1, std::vector<std::uint8_t>{r, g, b, a});
}

// The filter, the collapse key, the list and the copied text all use this form, so a filter also
// matches a line's context.
std::string LineText(const Engine::LogLine& line) {
  return line.context.empty() ? line.text : line.text + " (" + line.context + ")";
}

// to_chars ignores the locale, so the decimal separator stays a point: 1.5 gives "1.50 s".
std::string Seconds(float time) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, time, std::chars_format::fixed, 2).ptr;
  return std::string(buffer, end) + " s";
}

// Two blanks separate the parts: an event raised at 1.5 with one listener reads "1.50 s  Name  1
// listener". The filter is matched against this whole text, so "no listener" finds the unheard
// events.
std::string EventText(const Vexa::EventTraceRecord& r) {
  std::string text = Seconds(r.time) + "  " + std::string(r.Name()) + (r.nameCut ? "..." : "") + "  ";
  text += r.listeners == 0 ? "no listener" : std::to_string(r.listeners) + (r.listeners == 1 ? " listener" : " listeners");
  if (r.delayed) text += "  (delayed)";
  return text;
}

// The hub's ad decisions, or none before the hub exists.
const Vexa::AdDecisionLog* AdDecisions() {
  // The result may be null, so callers test it on each use.
  const Vexa::ServicesController* hub = Vexa::_BaseController::Services();
  return hub ? &hub->AdDecisions() : nullptr;
}
} // namespace

LogViewer::Kind LogViewer::KindOf(Engine::LogType type) {
  switch (type) {
    case Engine::LogType::Log: return Kind::Log;
    case Engine::LogType::Warning: return Kind::Warning;
    default: return Kind::Error;
  }
}

void LogViewer::Awake() { m_History = Engine::Log::History(); }

void LogViewer::Show() {
  // Fetches the history here if Awake has not run or found none.
  if (!m_History) m_History = Engine::Log::History();
  m_Showing = true;
  // Only a request: DrawRows carries it out on its next pass, when the row count and line height
  // are known.
  m_ScrollToEnd = true;
  m_EventSystem.Off();
}

void LogViewer::Hide() {
  m_Showing = false;
  m_EventSystem.On();
}

// --- rows ----------------------------------------------------------------------

void LogViewer::Refresh() {
  // The log, event and ad rows each have a counter of what they were built from, and are rebuilt
  // only when it moves; a changed setting rebuilds all three. The counters start at ~0, so the
  // first call builds everything.
  const bool settingsChanged = filter != m_BuiltFilter || collapse != m_BuiltCollapse ||
                               !std::equal(showKind, showKind + 3, m_BuiltKinds);
  const std::uint64_t written = m_History ? m_History->Written() : 0;
  if (settingsChanged || written != m_BuiltFromLines) {
    m_BuiltFromLines = written;
    m_LogRows.clear();
    std::fill(m_KindCounts, m_KindCounts + 3, 0);
    std::unordered_map<std::string, std::size_t> seen;
    // The conditional yields a temporary vector that lives as long as the loop, so lines can be
    // moved into the rows below without changing the history.
    for (Engine::LogLine& line : m_History ? m_History->Lines() : std::vector<Engine::LogLine>()) {
      const int kind = static_cast<int>(KindOf(line.type));
      if (!ContainsIgnoringCase(LineText(line), filter)) continue;
      ++m_KindCounts[kind]; // lines the filter lets through, shown or not
      if (!showKind[kind]) continue;
      if (collapse) {
        // The kind is part of the key, so a log line and a warning with the same text stay
        // separate rows.
        const std::string key = std::to_string(kind) + '\n' + LineText(line);
        // Stores the index the new row is about to get; it stays valid because rows are only
        // appended in this loop. Lines A, B, A give row 0 with A counted twice and row 1 with B,
        // so a repeat stays at its first position.
        auto [at, added] = seen.emplace(key, m_LogRows.size());
        if (!added) {
          ++m_LogRows[at->second].count;
          continue;
        }
      }
      m_LogRows.push_back({std::move(line), 1});
    }
  }
  const Vexa::EventTrace& trace = Vexa::EventTrace::Instance();
  // Count() tells whether anything was recorded since the last build, while Size() bounds the
  // records that can be read.
  if (settingsChanged || trace.Count() != m_BuiltFromEvents) {
    m_BuiltFromEvents = trace.Count();
    m_EventRows.clear();
    for (std::size_t i = 0; i < trace.Size(); ++i) {
      const Vexa::EventTraceRecord& r = trace.At(i);
      std::string text = EventText(r);
      if (ContainsIgnoringCase(text, filter)) m_EventRows.push_back({r.sequence, std::move(text), r.listeners > 0});
    }
  }
  const Vexa::AdDecisionLog* ads = AdDecisions();
  const std::uint64_t recorded = ads ? ads->Recorded() : 0;
  if (settingsChanged || recorded != m_BuiltFromAds) {
    m_BuiltFromAds = recorded;
    m_AdRows.clear();
    for (std::string& text : ads ? ads->Lines() : std::vector<std::string>())
      if (ContainsIgnoringCase(text, filter)) m_AdRows.push_back(std::move(text));
  }
  // The settings are remembered once, after the three rebuilds that share settingsChanged.
  m_BuiltFilter = filter;
  m_BuiltCollapse = collapse;
  std::copy(showKind, showKind + 3, m_BuiltKinds);
}

std::vector<std::string> LogViewer::RowTexts() {
  Refresh();
  std::vector<std::string> texts;
  if (tab == Tab::Events) {
    for (const EventRow& row : m_EventRows) texts.push_back(row.text);
    return texts;
  }
  if (tab == Tab::Ads) return m_AdRows;
  // A warning collapsed from three lines reads "[Warning] text  x3"; a single line has no count.
  for (const LogRow& row : m_LogRows) // Concat: GCC 12 -Wrestrict false positive with +
    texts.push_back(
        Engine::Concat({"[", kKindNames[static_cast<int>(KindOf(row.line.type))], "] ", LineText(row.line),
                        row.count > 1 ? "  x" + std::to_string(row.count) : ""}));
  return texts;
}

void LogViewer::Select(std::size_t index) {
  // The index refers to the rows as they are now, so they are brought up to date before it is
  // used.
  Refresh();
  Selection& s = Selected();
  // Cleared first, so an index out of range leaves the tab without a selection. The other tabs
  // keep theirs.
  s = Selection{};
  if (tab == Tab::Events && index < m_EventRows.size()) {
    s.has = true;
    s.event = m_EventRows[index].sequence;
  } else if (tab == Tab::Log && index < m_LogRows.size()) {
    s.has = true;
    // A copy of the line, so the selection outlives a rebuild of the rows or a filter that hides
    // it.
    s.line = m_LogRows[index].line;
  } else if (tab == Tab::Ads && index < m_AdRows.size()) {
    s.has = true;
    s.ad = m_AdRows[index];
  }
}

std::string LogViewer::SelectedText() {
  const Selection& s = Selected();
  if (!s.has) return "";
  if (tab == Tab::Ads) return s.ad;
  if (tab == Tab::Log) // Concat: GCC 12 -Wrestrict false positive with +
    return Engine::Concat({"[", kKindNames[static_cast<int>(KindOf(s.line.type))], "] ", LineText(s.line)});
  Refresh();
  // Only the event's sequence was stored, so its text is looked up in the current rows; an event
  // filtered out or no longer in the trace gives "".
  for (const EventRow& row : m_EventRows)
    if (row.sequence == s.event) return row.text;
  return "";
}

// --- drawing -------------------------------------------------------------------

void LogViewer::InitStyles() {
  // Runs once, so the textures are created a single time; later changes to the skin or to the
  // cheat panel's font size do not reach these styles.
  if (m_StylesReady) return;
  m_StylesReady = true;
  CheatCode::InitSizes();
  // Four fifths of the cheat panel's size in whole numbers, but at least 12: 30 gives 24, 14 gives
  // 11 and is raised to 12. InitSizes has to come before this read.
  const int font = std::max(12, CheatCode::FontSize * 4 / 5);
  const Engine::GuiSkin& skin = Gui::skin();
  m_Panel = Engine::GuiStyle();
  m_Panel.normal.background = Flat("LogViewerPanel", 18, 20, 26, 245);
  m_Button = skin.button;
  m_Button.fontSize = font;
  // Copied after the font size is set, so both states of a switch have the same metrics;
  // m_RowSelected is copied from m_Row in the same way.
  m_ButtonOn = m_Button;
  m_ButtonOn.normal = {Engine::Color::White(), Flat("LogViewerOn", 40, 96, 170, 255)};
  m_Row = Engine::GuiStyle();
  m_Row.fontSize = font;
  m_Row.alignment = Engine::TextAnchor::MiddleLeft;
  m_Row.padding = {8, 8, 0, 0};
  m_Row.normal.textColor = Engine::Color::White();
  m_Row.hover = {Engine::Color::White(), Flat("LogViewerRowHover", 255, 255, 255, 24)};
  m_RowSelected = m_Row;
  m_RowSelected.normal.background = Flat("LogViewerRowSelected", 40, 96, 170, 200);
  m_Field = skin.textField;
  m_Field.fontSize = font;
  m_Field.normal.background = Flat("LogViewerField", 52, 56, 68, 255); // visible on the dark panel
  m_Label = skin.label;
  m_Label.fontSize = font;
  m_Label.wordWrap = false;
  m_Label.alignment = Engine::TextAnchor::MiddleLeft;
  m_Label.normal.textColor = Engine::Color::White();
  m_Detail = skin.box;
  m_Detail.fontSize = font;
  m_Detail.wordWrap = true;
  m_Detail.alignment = Engine::TextAnchor::UpperLeft;
  m_Detail.padding = {8, 8, 6, 6};
}

// Only reports the click and draws the state it is given; the caller changes the setting.
bool LogViewer::Toggle(const Rect& rect, std::string_view text, bool on) {
  return Gui::Button(rect, text, on ? m_ButtonOn : m_Button);
}

void LogViewer::OnGUI() {
  if (!m_Showing) return;
  // Styles come first because the layout below reads m_Button.fontSize, and the rows come before
  // the toolbar because its tabs show their counts.
  InitStyles();
  Refresh();
  if (tab != m_DrawnTab) m_ScrollToEnd = true; // another tab opens at its newest entries
  m_DrawnTab = tab;
  const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
  // The unit of the layout: a font of 24 gives rows of 48.
  const float row = std::round(static_cast<float>(m_Button.fontSize) * 2.0f);
  Gui::Box({0, 0, w, h}, "", m_Panel);
  const float top = Top();
  // A click on a tab takes effect at once, so the list below already draws the new tab; the scroll
  // to its end follows in the next pass, when m_DrawnTab is found to differ.
  DrawToolbar(w, row);
  // Room for the three toolbar lines with 8 pixels after each, matching y0, y1 and y2 in
  // DrawToolbar.
  const float listTop = top + 3 * (row + 8);
  const float detailHeight = 4 * row;
  // With top 10, height 1080 and rows of 48, the list starts at 178 and is 1080 - 178 - 192 - 10 =
  // 700 high. It ends at 878, 5 pixels above the selection box at 883.
  const Rect list{0, listTop, w, h - listTop - detailHeight - 10};
  DrawList(list, row);
  DrawSelection({10, h - detailHeight - 5, w - 20, detailHeight}, row);
}

// An overlay 20 pixels high puts the toolbar at 24; without text it stays at 10.
float LogViewer::Top() { return static_cast<float>(std::max(10, ShowFPS::TextHeight() + 4)); }

void LogViewer::DrawToolbar(float w, float row) {
  const float y0 = Top(), y1 = y0 + row + 8, y2 = y1 + row + 8;
  // Each tab counts the rows it lists now (after the filter).
  const std::string logTab = "Log (" + std::to_string(m_LogRows.size()) + ")";
  const std::string eventTab = "Events (" + std::to_string(m_EventRows.size()) + ")";
  const Vexa::AdDecisionLog* ads = AdDecisions();
  const std::string adTab = "Ads (" + std::to_string(m_AdRows.size()) + ")";
  // All tabs get the width of the widest label, so they line up at fixed steps even when their
  // counts differ in length.
  const float tabWidth =
      std::max({m_Button.CalcSize(logTab).x, m_Button.CalcSize(eventTab).x, m_Button.CalcSize(adTab).x}) + 24;
  if (Toggle({10, y0, tabWidth, row}, logTab, tab == Tab::Log)) tab = Tab::Log;
  if (Toggle({20 + tabWidth, y0, tabWidth, row}, eventTab, tab == Tab::Events)) tab = Tab::Events;
  if (Toggle({30 + 2 * tabWidth, y0, tabWidth, row}, adTab, tab == Tab::Ads)) tab = Tab::Ads;
  const float closeWidth = m_Button.CalcSize("Close").x + 40;
  if (Gui::Button({w - 10 - closeWidth, y0, closeWidth, row}, "Close", m_Button)) Hide();

  if (tab == Tab::Log) {
    float x = 10;
    for (int k = 0; k < 3; ++k) {
      const std::string text = std::string(kKindNames[k]) + " " + std::to_string(m_KindCounts[k]);
      const float width = m_Button.CalcSize(text).x + 24;
      if (Toggle({x, y1, width, row}, text, showKind[k])) showKind[k] = !showKind[k];
      x += width + 8;
    }
    const float width = m_Button.CalcSize("Collapse").x + 24;
    if (Toggle({w - 10 - width, y1, width, row}, "Collapse", collapse)) collapse = !collapse;
  } else if (tab == Tab::Events) {
    Gui::Label({10, y1, w - 20, row}, "Last raised events, newest last; red: no listener heard it", m_Label);
  } else {
    Gui::Label({10, y1, w - 20, row},
               ads && ads->Recorded() > 0 ? "Ad decisions, newest last: asked, refused and why, shown, result"
                                          : "No ad has been asked for in this run",
               m_Label);
  }
  const float labelWidth = m_Label.CalcSize("Filter").x + 12;
  Gui::Label({10, y2, labelWidth, row}, "Filter", m_Label);
  // The typed text reaches the rows with the next Refresh; the log rows drawn in this pass still
  // follow the old filter.
  filter = Gui::TextField({10 + labelWidth, y2, w - 20 - labelWidth, row}, filter, m_Field);
}

int LogViewer::DrawRows(const Rect& area, float row, std::size_t count,
                        const std::function<RowLook(std::size_t)>& look) {
  // List lines are lower than toolbar rows: 48 gives 36.
  const float line = std::round(row * 0.75f);
  const float contentWidth = area.width - Gui::skin().verticalScrollbar.fixedWidth;
  if (m_ScrollToEnd) m_Scroll.y = line * static_cast<float>(count); // kept within the content
  // Cleared after one use, otherwise the list would jump back to the end on each pass and could
  // not be scrolled.
  m_ScrollToEnd = false;
  m_ListRows = static_cast<int>(area.height / line);
  m_Scroll = Gui::BeginScrollView(area, m_Scroll, {0, 0, contentWidth, line * static_cast<float>(count)});
  // The max keeps a negative offset from being converted to an unsigned index.
  const auto first = static_cast<std::size_t>(std::max(0.0f, m_Scroll.y / line));
  // The 2 extra rows cover those cut at the top and bottom edge. For an area of 700, lines of 36
  // and an offset of 90, first is 2 and last is 2 + 19 + 2 = 23, so rows 2 to 22 are drawn.
  const std::size_t last = std::min(count, first + static_cast<std::size_t>(area.height / line) + 2);
  // The click is only noted here and handled by DrawList after the scroll view is closed, because
  // Select may rebuild the rows that `look` reads.
  int clicked = -1;
  for (std::size_t i = first; i < last; ++i) {
    // Called just for the rows in sight, so the texts of the others are not put together.
    const RowLook r = look(i);
    Gui::SetContentColor(r.color);
    if (Gui::Button({0, line * static_cast<float>(i), contentWidth, line}, r.text, r.selected ? m_RowSelected : m_Row))
      clicked = static_cast<int>(i);
    // The content colour is shared state; without this reset, later controls would be drawn in the
    // row's colour.
    Gui::SetContentColor(Engine::Color::White());
  }
  Gui::EndScrollView();
  return clicked;
}

void LogViewer::DrawList(const Rect& area, float row) {
  int clicked = -1;
  if (tab == Tab::Log) {
    clicked = DrawRows(area, row, m_LogRows.size(), [this](std::size_t i) {
      const LogRow& r = m_LogRows[i];
      const Selection& s = m_Selected[static_cast<int>(Tab::Log)];
      // Compared by content because row indexes change with each rebuild. With collapsing off, all
      // repeats of the selected line are therefore highlighted.
      const bool selected = s.has && s.line.type == r.line.type && s.line.text == r.line.text &&
                            s.line.context == r.line.context;
      return RowLook{(r.count > 1 ? std::to_string(r.count) + "x  " : "") + LineText(r.line),
                     kKindColors[static_cast<int>(KindOf(r.line.type))], selected};
    });
  } else if (tab == Tab::Events) {
    clicked = DrawRows(area, row, m_EventRows.size(), [this](std::size_t i) {
      const EventRow& r = m_EventRows[i];
      const Selection& s = m_Selected[static_cast<int>(Tab::Events)];
      return RowLook{r.text, r.heard ? kKindColors[0] : kUnheard, s.has && s.event == r.sequence};
    });
  } else {
    clicked = DrawRows(area, row, m_AdRows.size(), [this](std::size_t i) {
      const std::string& text = m_AdRows[i];
      // The colour depends on the wording of the ad text: without " refused" in it, the row gets
      // the normal colour.
      const bool refused = text.find(" refused") != std::string::npos;
      const Selection& s = m_Selected[static_cast<int>(Tab::Ads)];
      return RowLook{text, refused ? kKindColors[1] : kKindColors[0], s.has && s.ad == text};
    });
  }
  // Done after drawing, so the highlight appears in the next pass, while the box below shows the
  // new selection in this one.
  if (clicked >= 0) Select(static_cast<std::size_t>(clicked));
}

void LogViewer::DrawSelection(const Rect& area, float row) {
  const std::string text = SelectedText();
  Gui::Box(area, text.empty() ? "Tap a line to see it whole and copy it" : text, m_Detail);
  const float width = m_Button.CalcSize("Copy").x + 40;
  // The button is drawn without a selection too, but then a click does nothing, so the hint text
  // is never copied. The copied log text has no repeat count.
  if (Gui::Button({area.x + area.width - width - 6, area.y + area.height - row - 6, width, row}, "Copy", m_Button) &&
      !text.empty())
    Engine::Clipboard::SetText(text);
}

} // namespace _VexaModules
