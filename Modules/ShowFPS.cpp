// The overlay's smoothing, its text and the outlined drawing.
#include "Modules/ShowFPS.h"

#include "Engine/Core/Time.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Platform/Screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace _VexaModules {

namespace {
// `value` (finite, 0 or more) with `decimals` digits after the point, rounded
// half away from zero on its 15 significant digits; appended at `out`.
char* AppendFixed(char* out, char* end, double value, int decimals) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 14);
  // digits: "d.dddddddddddddde+XX"
  int exponent = 0;
  const char* e = std::strchr(digits, 'e') + 1;
  if (*e == '+') ++e; // from_chars takes a minus sign only
  std::from_chars(e, result.ptr, exponent);
  char mantissa[16];
  mantissa[0] = digits[0];
  std::memcpy(mantissa + 1, digits + 2, 14);
  const int keep = exponent + 1 + decimals; // significant digits that stay
  // The kept digits, rounded: at most 15 + a carry, kept in `kept`.
  char kept[40] = {};
  int count = 0;
  if (keep >= 0) {
    count = keep < 15 ? keep : 15;
    std::memcpy(kept, mantissa, static_cast<std::size_t>(count));
    bool carry = keep < 15 && mantissa[keep] >= '5';
    for (int i = count - 1; carry && i >= 0; --i) {
      if (kept[i] == '9') {
        kept[i] = '0';
      } else {
        ++kept[i];
        carry = false;
      }
    }
    if (carry) { // 9.99 -> 10.0: one more digit in front
      std::memmove(kept + 1, kept, static_cast<std::size_t>(count));
      kept[0] = '1';
      ++count;
      ++exponent;
    }
    const int total = std::min(exponent + 1 + decimals, static_cast<int>(sizeof kept) - 1);
    for (int i = count; i < total; ++i) kept[i] = '0';
    count = total;
  }
  // Digits before the point: count - decimals (at least a single 0).
  const int whole = count - decimals;
  auto put = [&](char c) {
    if (out < end) *out++ = c;
  };
  if (whole <= 0) put('0');
  for (int i = 0; i < whole; ++i) put(kept[i]);
  if (decimals > 0) {
    put('.');
    for (int i = 0; i < decimals; ++i) {
      const int at = whole + i;
      put(at >= 0 && at < count ? kept[at] : '0');
    }
  }
  return out;
}

void Put(char*& out, char* end, std::string_view text) {
  for (char c : text)
    if (out < end) *out++ = c;
}
} // namespace

std::string_view ShowFPS::FormatText(float deltaTime, char* out, std::size_t size) {
  char* p = out;
  char* end = out + size;
  const double seconds = deltaTime > 0 && std::isfinite(deltaTime) ? static_cast<double>(deltaTime) : 0.0;
  const double fps = seconds > 0 && std::isfinite(1.0 / seconds) ? 1.0 / seconds : 0.0;
  p = AppendFixed(p, end, seconds * 1000.0, 1);
  Put(p, end, " ms (");
  p = AppendFixed(p, end, fps, 0);
  Put(p, end, " fps)");
  return {out, static_cast<std::size_t>(p - out)};
}

void ShowFPS::Update() { deltaTime += (Engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f; }

void ShowFPS::OnGUI() {
  const int size = (Engine::Screen::height() * 2) / 100;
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
  style.normal.textColor = innerColor;
  Engine::Gui::Label(c, text, style);
}

} // namespace _VexaModules
