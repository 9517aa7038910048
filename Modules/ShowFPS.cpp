// The overlay's smoothing, its text and the outlined drawing.
#include "Modules/ShowFPS.h"

#include "Engine/Core/Time.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Text/DecimalFormat.h"

#include <cmath>

namespace _VexaModules {

namespace {
// Smooths the frame time once per update and, on each GUI pass, formats it into a stack buffer and
// draws it outlined at the top left. The member deltaTime carries the average from Update to
// OnGUI. Formatting passes one write position along from piece to piece, and text that doesn't fit
// is dropped.
void Put(char*& out, char* end, std::string_view text) {
  for (char c : text)
    if (out < end) *out++ = c;
}
} // namespace

// The returned view points into `out` and has no terminating zero, so it is good only while that
// buffer lives.
std::string_view ShowFPS::FormatText(float deltaTime, char* out, std::size_t size) {
  char* p = out;
  char* end = out + size;
  // NaN, infinite and negative times count as 0, which also keeps the division below from running.
  const double seconds = deltaTime > 0 && std::isfinite(deltaTime) ? static_cast<double>(deltaTime) : 0.0;
  const double fps = seconds > 0 && std::isfinite(1.0 / seconds) ? 1.0 / seconds : 0.0;
  p = Engine::DecimalFormat::PatternTo(p, end, seconds * 1000.0, "0.0");
  Put(p, end, " ms (");
  p = Engine::DecimalFormat::PatternTo(p, end, fps, "0.");
  Put(p, end, " fps)");
  return {out, static_cast<std::size_t>(p - out)};
}

// Each frame closes a tenth of the gap: from 0, a steady 0.020 s frame gives 0.002, then 0.0038.
void ShowFPS::Update() { deltaTime += (Engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

int ShowFPS::TextHeight() { return (Engine::Screen::height() * 2) / 100; }

void ShowFPS::OnGUI() {
  const int size = TextHeight();
  m_Style = Engine::GuiStyle();
  m_Style.alignment = Engine::TextAnchor::UpperLeft;
  m_Style.fontSize = size;
  char buffer[64];
  const std::string_view text = FormatText(deltaTime, buffer, sizeof buffer);
  DrawTextWithOutline({0, 0, static_cast<float>(Engine::Screen::width()), static_cast<float>(size)}, text, m_Style,
                      Engine::Color::Black(), Engine::Color::White(), 1);
}

void ShowFPS::DrawTextWithOutline(const Engine::Rect& centerRect, std::string_view text, Engine::GuiStyle& style,
                                  Engine::Color borderColor, Engine::Color innerColor, int borderWidth) {
  const Engine::Rect c = centerRect;
  const auto b = static_cast<float>(borderWidth);
  style.normal.textColor = borderColor;
  Engine::Rect m{c.x - b, c.y - b, c.width, c.height};
  Engine::Gui::Label(m, text, style);
  // The four loops share `m`, each starting where the last stopped, so their order makes the ring.
  while (m.x <= c.x + b) {
    m.x += 1;
    Engine::Gui::Label(m, text, style);
  }
  while (m.y <= c.y + b) {
    m.y += 1;
    Engine::Gui::Label(m, text, style);
  }
  while (m.x >= c.x - b) {
    m.x -= 1;
    Engine::Gui::Label(m, text, style);
  }
  while (m.y >= c.y - b) {
    m.y -= 1;
    Engine::Gui::Label(m, text, style);
  }
  // Drawn last to lie over the border copies; the caller's style keeps this colour.
  style.normal.textColor = innerColor;
  Engine::Gui::Label(c, text, style);
}

} // namespace _VexaModules
