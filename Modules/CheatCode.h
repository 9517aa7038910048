// The developer cheat panel: hidden until a sequence of corner taps opens it,
// then (once per run) an access-code prompt, then a searchable, scrollable
// list of entries that any code registers by label: plain buttons, buttons
// with text fields, dropdowns. Drawn with the immediate-mode GUI over the
// game; the UI event system is off while it shows.
//
// Sections: registration (CheatCode.cpp), state and gesture
// (CheatCodeState.cpp), drawing (CheatCodeDraw.cpp), record fields as
// entries (CheatCodeFields.cpp), built-in entries (CheatCodeBuiltins.cpp).
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Gui/GuiStyle.h"
#include "Engine/Json/Fields.h"
#include "Engine/Math/Color.h"
#include "Modules/CheatCodeParam.h"
#include "Modules/EventSystemSwitch.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace _VexaModules {

class ShowFPS;
class LogViewer;

class CheatCode final : public Engine::ComponentOf<CheatCode> {
public:
  using Entry = std::shared_ptr<CheatCodeParam>;
  using Notification = std::vector<std::function<void()>>;

  // Panel text size and the button size, from the screen the first time the
  // panel is used in a run: FontSize = min(W / 27, H / 32) (the height
  // bound lets 12 rows fit in a wide window), ButtonSize = (10, 2) x
  // FontSize; ButtonSize.y is the row height.
  static constexpr int kHeightPerFont = 32;
  static int FontSize;
  static Engine::Vec2 ButtonSize;
  static void InitSizes();
  // `text` as it fits in `width` in `style`: cut with "..." when too wide.
  static std::string Ellipsised(std::string_view text, float width, const Engine::GuiStyle& style);
  // Where an open option list is drawn, on the screen: below its button,
  // or above it when there is more room there, never past the window.
  Engine::Rect OptionListRect(const DropdownParam& dropdown) const;

  CheatCode() = default;
  // A copy starts hidden with no entries; its notifications are copied.
  CheatCode(const CheatCode& other);

  ShowCheatCodeState showCheatCodeState() const { return m_ShowCheatCodeState; }
  // The prompt, the list or the log viewer is over the game.
  bool CoversGame() const;
  void SetCheatCodeState(ShowCheatCodeState state);
  // Switches the scene's UI event system (none: nothing happens). The one
  // switched off is remembered, so switching on finds it again.
  void ToggleEventSystem(bool toggle);

  // Registration: an entry with the label replaces every earlier one of that
  // label and goes to the end of the list. `owner`, when given, ties the
  // entry to that object: once it is destroyed a click does nothing.
  Entry AddCheatCodeButton(std::string_view buttonText, CheatCodeAction onClick,
                           const Engine::Object* owner = nullptr);
  // `inputParams` are shared with the caller; the entry holds a new list of them.
  Entry AddCheatCodeButtonWithInput(std::string_view buttonText, CheatCodeAction onClick,
                                    std::vector<std::shared_ptr<InputParam>> inputParams,
                                    const Engine::Object* owner = nullptr);
  Entry AddCheatCodeButtonWithDropdown(std::string_view buttonText, CheatCodeAction onClick,
                                       std::vector<std::string> options, int defaultValue,
                                       const Engine::Object* owner = nullptr);
  // The first entry with exactly this label, or null.
  Entry GetCheatCodeParam(std::string_view buttonText) const;
  void RemoveCheatCodeButtonByName(std::string_view buttonText);

  // A "Toggle <className> Params" entry and one entry per bool or number
  // field of the record (described by its field list). The record must live
  // as long as the entries can be clicked.
  template <Engine::DescribedRecord T> void AddCheatCodeFromObject(std::string_view className, T& classObj) {
    AddCheatCodeFromFields(className, Engine::FieldInfos<T>(), &classObj);
  }
  // Hides the field entries of `className` (false) or puts them back at the
  // end of the list (true).
  bool ToggleClassParam(std::string_view className);

  const std::vector<Entry>& Entries() const { return m_CheatCodeParamList; }
  // The entries the list showed in its last pass (after the search).
  const std::vector<Entry>& VisibleEntries() const { return m_Visible; }

  // Notifications: leaving Hide, every Hide, every state change request.
  Notification onCheatCodeOpen;
  Notification onCheatCodeClose;
  Notification onCheatCodeStateChange;
  bool haveOpenedCheatCode = false;

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  // While the prompt or the list shows (the gesture is counted in Update).
  bool WantsGUI() const override;

private:
  Entry AddCheatCode(CheatCodeType type, std::string_view buttonText, const Engine::Object* owner);
  // `fields` must outlive the entries (FieldInfos lists live for the run).
  void AddCheatCodeFromFields(std::string_view className, const std::vector<Engine::FieldInfo>& fields,
                              void* classObj);
  void RegisterBuiltIns();
  // The opening gesture for one release of the primary pointer at `p`
  // (screen pixels from the bottom-left).
  void CountRelease(Engine::Vec2 p);
  // False for the panel of a second developer modules root.
  bool IsLivePanel() const;
  static bool OpensWithoutCode();
  static std::string AccessCode();
  static bool GestureEnabled();
  // Runs the entry's callback unless it has none or its owner is gone; the
  // entry and the callback are kept alive for the call.
  static void Invoke(const Entry& entry);

  // Drawing.
  static constexpr float kLabelGap = 10; // between a label and its field
  static float ScrollbarWidth();
  void InitGuiParams();
  bool GuiButton(Engine::Rect rect, std::string_view text);
  bool GuiButton(Engine::Rect rect, std::string_view text, const Engine::GuiStyle& style);
  void DrawRect(const Engine::Rect& position, Engine::Color color, std::string_view content = {});
  void DrawPasswordInput();
  void DrawCheatCodeList();
  void DrawButtonWithInput(const Entry& entry, const Engine::Rect& row);
  void DrawButtonWithDropdown(const Entry& entry, const Engine::Rect& row, int index);
  void DrawOptionList(const Entry& entry, const Engine::Rect& dropdown, int index);

  ShowCheatCodeState m_ShowCheatCodeState = ShowCheatCodeState::Hide;
  std::vector<Entry> m_CheatCodeParamList;
  std::map<std::string, std::vector<Entry>, std::less<>> dictionaryCheatCodeFromObject;
  int m_TestIndex = 0;
  bool m_HaveInputPassword = false;
  Engine::Vec2 m_ScrollviewVector2;
  std::string m_PasswordInputEditString;
  std::string m_InputSearchString;
  std::shared_ptr<Engine::Texture> m_BackgroundTexture;
  Engine::GuiStyle m_TextureStyle;
  std::optional<Engine::GuiStyle> m_ButtonStyle;
  Engine::GuiStyle m_ButtonDropdownSelectedStyle;
  Engine::GuiStyle m_InputFieldStyle;
  Engine::GuiStyle m_LabelTextStyle;
  Engine::GuiStyle m_CaptionStyle;
  std::shared_ptr<Engine::Texture> m_FieldTexture;

  EventSystemSwitch m_EventSystem;
  Engine::Ref<ShowFPS> m_ShowFPS;
  Engine::Ref<LogViewer> m_LogViewer;
  std::vector<Entry> m_Visible; // rebuilt every pass, capacity kept
};

} // namespace _VexaModules
