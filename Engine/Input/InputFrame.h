// One frame's input as plain fixed-size data: touches, mouse and keys held,
// and, from sources that count them, how often each key went down and up
// since the last frame (a key pressed six times between two frames counts
// six). Sources fill it, the Input facade reads it, record files store it
// (the held keys only: a replayed frame reads presses from the held keys).
#pragma once
#include "Engine/Input/KeyCode.h"
#include "Engine/Math/Vector.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace Engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // screen pixels from the bottom-left corner
  TouchPhase phase = TouchPhase::Began;
  bool operator==(const Touch&) const = default;
};

struct InputFrame {
  static constexpr int kMaxTouches = 10;
  static constexpr int kMouseButtons = 3; // 0 primary, 1 secondary, 2 middle

  std::array<Touch, kMaxTouches> touches{};
  int touchCount = 0;
  Vec2 mousePosition;         // screen pixels from the bottom-left corner
  std::uint8_t mouseButtons = 0; // bit b set: button b held
  std::bitset<kKeySlots> keys;   // bit k set: the key with value k held
  // Presses and releases of key k since the last frame (saturating at 255),
  // when the source counts them (`keysCounted`); otherwise presses and
  // releases are read from the held keys of this frame and the last.
  std::array<std::uint8_t, kKeySlots> keyDowns{};
  std::array<std::uint8_t, kKeySlots> keyUps{};
  bool keysCounted = false;

  void Clear() { *this = InputFrame{}; }

  // Appends a touch; false (and nothing added) when all slots are taken.
  bool AddTouch(const Touch& touch) {
    if (touchCount < 0 || touchCount >= kMaxTouches) return false;
    touches[static_cast<std::size_t>(touchCount++)] = touch;
    return true;
  }
  bool MouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && (mouseButtons >> button) & 1u;
  }
  void SetMouseButton(int button, bool held) {
    if (button < 0 || button >= kMouseButtons) return;
    auto bit = static_cast<std::uint8_t>(1u << button);
    mouseButtons = held ? (mouseButtons | bit) : (mouseButtons & ~bit);
  }
  bool Key(KeyCode key) const {
    auto slot = static_cast<std::size_t>(key);
    return slot < kKeySlots && keys[slot];
  }
  void SetKey(KeyCode key, bool held) {
    auto slot = static_cast<std::size_t>(key);
    if (slot < kKeySlots) keys[slot] = held;
  }
  // One more press (down) or release of the key in this frame.
  void CountKey(KeyCode key, bool down) {
    auto slot = static_cast<std::size_t>(key);
    if (slot >= kKeySlots) return;
    std::uint8_t& count = down ? keyDowns[slot] : keyUps[slot];
    if (count < 255) ++count;
  }

  // Equal input: the touches in use, the mouse and the keys.
  bool operator==(const InputFrame& other) const {
    if (touchCount != other.touchCount || mousePosition != other.mousePosition ||
        mouseButtons != other.mouseButtons || keys != other.keys)
      return false;
    for (int i = 0; i < touchCount && i < kMaxTouches; ++i)
      if (!(touches[static_cast<std::size_t>(i)] == other.touches[static_cast<std::size_t>(i)])) return false;
    return true;
  }
};

} // namespace Engine
