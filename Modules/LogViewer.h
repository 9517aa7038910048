// The in-game log viewer opened from the cheat panel: the run's log history
// (newest last) with kind switches (log, warning, error), a text filter,
// repeated lines collapsed with a count, the selected line shown whole and
// copied to the clipboard; a second tab lists the last raised events, those
// that reached no listener marked; a third the services hub's last ad
// decisions (why an ad was or was not shown).
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Gui/GuiStyle.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"
#include "Modules/EventSystemSwitch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace _VexaModules {

class LogViewer final : public Engine::ComponentOf<LogViewer> {
public:
  enum class Tab { Log, Events, Ads };
  enum class Kind { Log = 0, Warning = 1, Error = 2 }; // errors include assertions and exceptions

  LogViewer() = default;
  LogViewer(const LogViewer& other) : ComponentOf<LogViewer>(other) {}

  void Show();
  // Showing switches the UI event system off, hiding it back on.
  void Hide();
  bool IsShowing() const { return m_Showing; }

  // What the viewer lists now, for tests and the copy button: one text per
  // row as the row shows it.
  std::vector<std::string> RowTexts();
  // Selects row `index` of the current tab (out of range: nothing selected).
  void Select(std::size_t index);
  // The selected row's full text in the current tab, "" when none.
  std::string SelectedText();
  // Lines of the kind that pass the text filter (shown or not), as its
  // switch counts them.
  int KindCount(Kind kind) {
    Refresh();
    return m_KindCounts[static_cast<int>(kind)];
  }
  // The toolbar's top (pixels from the top): below the frame-rate overlay's
  // line, which is drawn over the viewer.
  static float Top();
  // Rows the list showed whole in its last pass.
  int ListRows() const { return m_ListRows; }

  // Settings of the view.
  Tab tab = Tab::Log;
  bool showKind[3] = {true, true, true};
  bool collapse = false;
  std::string filter;

  void Awake() override;
  void OnGUI() override;
  bool WantsGUI() const override { return m_Showing; }

private:
  struct LogRow {
    Engine::LogLine line;
    int count = 1;
  };
  struct EventRow {
    std::uint64_t sequence;
    std::string text;
    bool heard;
  };
  static Kind KindOf(Engine::LogType type);
  void Refresh();
  void InitStyles();
  void DrawToolbar(float w, float row);
  struct RowLook {
    std::string text;
    Engine::Color color;
    bool selected;
  };
  void DrawList(const Engine::Rect& area, float row);
  // Draws the rows in sight of a list of `count`; the row clicked, or -1.
  int DrawRows(const Engine::Rect& area, float row, std::size_t count,
               const std::function<RowLook(std::size_t)>& look);
  void DrawSelection(const Engine::Rect& area, float row);
  bool Toggle(const Engine::Rect& rect, std::string_view text, bool on);

  bool m_Showing = false;
  EventSystemSwitch m_EventSystem;
  std::shared_ptr<Engine::RingBufferSink> m_History;
  // The rows as last built and what they were built from.
  std::vector<LogRow> m_LogRows;
  std::vector<EventRow> m_EventRows;
  std::vector<std::string> m_AdRows;
  int m_KindCounts[3] = {0, 0, 0};
  std::uint64_t m_BuiltFromLines = ~0ull;
  std::uint64_t m_BuiltFromEvents = ~0ull;
  std::uint64_t m_BuiltFromAds = ~0ull;
  std::string m_BuiltFilter;
  bool m_BuiltCollapse = false;
  bool m_BuiltKinds[3] = {true, true, true};
  // Each tab's own selection: a log row's type and text, an event's
  // sequence, or an ad decision's text.
  struct Selection {
    bool has = false;
    Engine::LogLine line;
    std::uint64_t event = 0;
    std::string ad;
  };
  Selection& Selected() { return m_Selected[static_cast<int>(tab)]; }
  Selection m_Selected[3];
  Tab m_DrawnTab = Tab::Log; // the tab of the last pass: a switch scrolls to the newest
  int m_ListRows = 0;
  Engine::Vec2 m_Scroll;
  bool m_ScrollToEnd = false;
  bool m_StylesReady = false;
  Engine::GuiStyle m_Panel, m_Button, m_ButtonOn, m_Row, m_RowSelected, m_Field, m_Label, m_Detail;
};

} // namespace _VexaModules
