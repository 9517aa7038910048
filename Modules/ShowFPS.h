// The frame-rate overlay under the cheat panel: the smoothed frame time and
// frames per second in the top-left corner, white with a black outline,
// drawn whatever the panel shows while its object is active.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Gui/GuiStyle.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"

#include <cstddef>
#include <string_view>

namespace _VexaModules {

class ShowFPS final : public Engine::ComponentOf<ShowFPS> {
public:
  // Seconds: an exponential average of the unscaled frame time.
  float deltaTime = 0.0f;

  // "16.7 ms (60 fps)" for deltaTime 1/60: the time to one decimal and the
  // rate to a whole number, both rounded half away from zero; 0 fps when the
  // time is 0 or less. Writes into `out` (no allocation) and returns it.
  static std::string_view FormatText(float deltaTime, char* out, std::size_t size);

  // The text drawn at `centerRect` in `innerColor`, over copies moved around
  // it up to `borderWidth` pixels away in `borderColor`.
  static void DrawTextWithOutline(const Engine::Rect& centerRect, std::string_view text, Engine::GuiStyle& style,
                                  Engine::Color borderColor, Engine::Color innerColor, int borderWidth);

  // Height of the text line at the top of the screen: 2% of it.
  static int TextHeight();

  void Update() override;
  void OnGUI() override;

private:
  Engine::GuiStyle m_Style;
};

} // namespace _VexaModules
