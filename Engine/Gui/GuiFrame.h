// The state of one GUI pass that the GUI calls work on: the Dear ImGui
// context, the stack of open groups (the screen, scroll views, windows) with
// the screen offset of their coordinates, control numbering and scratch.
// Engine-internal: only the GUI's own sources include it.
#pragma once
#include "Engine/Input/KeyCode.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class GuiStyle;

struct GuiGroup {
  enum class Kind { Screen, ScrollView, Window };
  Kind kind = Kind::Screen;
  ImVec2 origin;      // screen position of the group's coordinate (0, 0)
  int styleVars = 0;  // ImGui style variables pushed when it opened
};

struct GuiFrame {
  ImGuiContext* context = nullptr;
  bool inPass = false;
  int controlIndex = 0;
  std::vector<GuiGroup> groups;
  std::string edit; // text field buffer, reused
  std::unordered_map<ImGuiID, Vec2> scrolls; // scroll each view returned last
  std::string pendingText; // typed characters for the next frame
  // Key presses not yet given to the GUI, by key: the GUI takes one press of
  // a key per frame, so a burst of presses between two frames is handed on
  // over the next frames, none lost.
  std::array<int, kKeySlots> queuedPresses{};
  std::string clipboard;   // the text last pasted, kept while ImGui reads it

  // A control's rectangle on the screen (a style's fixed size applies).
  ImRect ToScreen(const Rect& r) const;
  ImRect ToScreen(const Rect& r, const GuiStyle& style) const;
  // The number of the next control in this pass (its ImGui id seed).
  int NextControl() { return ++controlIndex; }
};

} // namespace Engine
