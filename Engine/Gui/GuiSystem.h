// Runs the Dear ImGui frame around the OnGUI pass: input from Engine::Input,
// the retained UI painted behind (in a window), what was left open closed,
// draw data for the renderer. Worlds with nothing drawing a GUI pay nothing.
#pragma once
#include "Engine/Core/PlayerLoop.h"

#include <memory>
#include <string_view>

struct ImDrawData;

namespace Engine {

class World;
struct GuiFrame;
class UiPainter;

// Headless, a GUI frame runs only while some active component with OnGUI
// wants one (Component::WantsGUI), so the font atlas is built by the first
// frame that draws.
class GuiSystem final : public EngineSystem {
public:
  explicit GuiSystem(World& world);
  ~GuiSystem() override;
  GuiSystem(const GuiSystem&) = delete;
  GuiSystem& operator=(const GuiSystem&) = delete;

  // The newest live GUI system, or null.
  static GuiSystem* Current();

  // Paint the canvases of the world every frame (the window turns this on).
  void SetPaintRetainedUi(bool on) { m_paintUi = on; }
  bool PaintsRetainedUi() const { return m_paintUi; }
  // UTF-8 text typed for the focused text field, given to the next frame.
  void AddInputText(std::string_view utf8);
  // Mouse wheel notches (positive: away from the user), for the scroll view
  // under the pointer in the next frame.
  void AddMouseWheel(float notches) { m_wheel += notches; }

  // The draw lists of the last GUI frame, null when this frame ran none.
  const ImDrawData* DrawData() const;
  bool InPass() const;
  // Engine-internal: the state the GUI calls use during a pass, else null.
  GuiFrame* ActiveFrame();

  void GuiBegin() override;
  void GuiEnd() override;

private:
  bool WantsFrame() const;
  void EnsureContext();
  void FeedInput();
  void TakeQueuedPresses();
  void BeginScreen();
  void CloseOpenGroups();

  World& m_world;
  std::unique_ptr<GuiFrame> m_frame;
  std::unique_ptr<UiPainter> m_painter;
  GuiSystem* m_previous = nullptr;
  ImDrawData* m_drawData = nullptr;
  float m_wheel = 0.0f;
  bool m_paintUi = false;
};

} // namespace Engine
