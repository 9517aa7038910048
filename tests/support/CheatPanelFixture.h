// A headless run with the developer modules root (panel, overlay, log
// viewer) and a scripted mouse, with helpers that tap GUI rectangles
// (top-left coordinates), the opening corners, and type into the focused
// field.
#pragma once
#include "Engine/Runtime/Runner.h"
#include "Engine/Gui/GuiSystem.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/Screen.h"
#include "Modules/CheatCode.h"
#include "Modules/DeveloperModules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace VexaTest {

class CheatPanelTest : public ::testing::Test {
protected:
  using State = _VexaModules::ShowCheatCodeState;

  void SetUp() override {
    Engine::Screen::Reset();
    runner.reset();
    runner = std::make_unique<Engine::Runner>();
    input = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(input);
    panel = _VexaModules::BuildDeveloperModules();
    runner->Step();
  }
  void TearDown() override { Engine::Input::SetSource(nullptr); }

  static float H() { return static_cast<float>(Engine::Screen::height()); }
  static float W() { return static_cast<float>(Engine::Screen::width()); }
  // Pointer coordinates (from the bottom-left) of a GUI point (from the top-left).
  static Engine::Vec2 At(float x, float yFromTop) { return {x, H() - yFromTop}; }

  void Play() {
    while (!input->Finished()) runner->Step();
    runner->Step();
  }
  void Tap(Engine::Vec2 pointer) {
    input->Press(pointer).Release();
    Play();
  }
  void TapGui(float x, float yFromTop) { Tap(At(x, yFromTop)); }
  // `n` releases cycling through the three counting corners.
  void CornerTaps(int n) {
    const Engine::Vec2 corners[] = {{10, 10}, {10, H() - 10}, {W() - 10, H() - 10}};
    for (int i = 0; i < n; ++i) Tap(corners[i % 3]);
  }
  void Type(const std::string& text) {
    runner->gui().AddInputText(text);
    runner->Step();
  }
  // Opens the prompt, focuses the code field and types `code`.
  void TypeCode(const std::string& code) {
    CornerTaps(8);
    TapGui(W() / 2, 200);
    Type(code);
  }
  void OpenList() {
    TypeCode("wok581730");
    ASSERT_EQ(panel->showCheatCodeState(), State::ShowCheatCode);
    runner->Step(); // the list's scroll view takes input from its second pass
  }
  // Centre of the list's row `i` (no scrolling), in GUI coordinates.
  static float RowY(int i) {
    const float h = _VexaModules::CheatCode::ButtonSize.y;
    return H() - 0.9f * H() + 1.2f * h * static_cast<float>(i) + h / 2;
  }
  int IndexOf(const std::string& label) const {
    const auto& visible = panel->VisibleEntries();
    for (std::size_t i = 0; i < visible.size(); ++i)
      if (visible[i]->buttonText == label) return static_cast<int>(i);
    return -1;
  }
  // Clicks a plain button row by its label (centred in the row).
  void ClickRow(const std::string& label) {
    const int i = IndexOf(label);
    ASSERT_GE(i, 0) << label << " is not shown";
    TapGui(W() / 2, RowY(i));
  }

  std::unique_ptr<Engine::Runner> runner;
  std::shared_ptr<Engine::ScriptedInputSource> input;
  _VexaModules::CheatCode* panel = nullptr;
};

} // namespace VexaTest
