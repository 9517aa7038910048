// Keyboard keys the game can ask about. The numeric values are stored in
// record files: append new keys before Count, never renumber.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Engine {

enum class KeyCode : std::uint8_t {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Escape, Space, Return, Backspace, Tab, Delete,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count
};

// Room for every key in a frame's key set and in a record file (16 bytes).
inline constexpr std::size_t kKeySlots = 128;
static_assert(static_cast<std::size_t>(KeyCode::Count) <= kKeySlots);

} // namespace Engine
