// Input from the window: SDL mouse, finger and key events folded into each
// frame's state, positions in drawable pixels from the bottom-left corner.
#pragma once
#include "Engine/Input/InputSource.h"

#include <array>
#include <bitset>
#include <cstdint>

union SDL_Event;

namespace Engine {

// A press and release between two frames still shows as held for one frame,
// and every key press and release is counted (the system's key repeat is
// not: a held key stays held);
// a finger gets the lowest free id, Began on its first frame and Ended on its
// last. Mouse events SDL makes up from touches are ignored (fingers report
// themselves).
class SdlInputSource final : public InputSource {
public:
  // Window size in screen coordinates and the drawable size in pixels.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  void HandleEvent(const SDL_Event& event);
  // Everything released (the window lost focus: no key or button stays down).
  void ReleaseAll();

  void Poll(double dt, InputFrame& out) override;

private:
  struct Finger {
    bool inUse = false;
    std::int64_t sdlId = 0;
    Vec2 position;
    bool began = false, moved = false, ended = false;
  };
  Vec2 ToPixels(float windowX, float windowY) const;
  Finger* FindFinger(std::int64_t sdlId);

  float m_scaleX = 1, m_scaleY = 1;
  int m_drawableWidth = 1, m_drawableHeight = 1;
  Vec2 m_mouse;
  std::uint8_t m_buttons = 0, m_pressedSincePoll = 0;
  std::bitset<kKeySlots> m_keys, m_keysPressedSincePoll;
  InputFrame m_keyCounts; // only its key counts are used
  std::array<Finger, InputFrame::kMaxTouches> m_fingers{};
};

} // namespace Engine
