// RGBA colours with float channels in [0, 1] (materials, sprites, UI).
#pragma once

namespace Engine {

// Holds a colour as four floats, stored as given without clamping and compared exactly, channel by
// channel. The default equals Black(), opaque; Clear() differs from it in alpha alone, so the two
// compare unequal.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  constexpr bool operator==(const Color&) const = default;
};

} // namespace Engine
