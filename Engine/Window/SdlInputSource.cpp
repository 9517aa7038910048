// SDL events to the frame's input state.
#include "Engine/Window/SdlInputSource.h"

#include <SDL.h>

namespace Engine {

namespace {
// Collects SDL events into state that lasts between frames and hands it over once per frame.
// HandleEvent updates held buttons, held keys and finger slots as events arrive, and separately
// notes what was pressed since the last Poll. Poll merges the two, then clears only the
// since-last-poll part, so held input carries on. SetSizes must be kept current, because positions
// are converted when the event arrives, not when polled.
KeyCode ToKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle 2. The result is
// used as a bit position, so -1 for other buttons must be filtered out before shifting.
int ToButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
} // namespace

// Sizes of zero or less become 1 pixel or a scale of 1, which avoids a division by zero. A
// 540-wide window with a 1080-wide drawable gives a scale of 2.
void SdlInputSource::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  m_drawableWidth = drawableWidth > 0 ? drawableWidth : 1;
  m_drawableHeight = drawableHeight > 0 ? drawableHeight : 1;
  m_scaleX = windowWidth > 0 ? static_cast<float>(m_drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
  m_scaleY = windowHeight > 0 ? static_cast<float>(m_drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
}

// Scales first, then flips y, since SDL counts down from the top. With scale 2 and a 1920-pixel
// drawable, window point (100, 200) becomes (200, 1520).
Vec2 SdlInputSource::ToPixels(float x, float y) const {
  return {x * m_scaleX, static_cast<float>(m_drawableHeight) - y * m_scaleY};
}

// Skips ended fingers still waiting for their last Poll, so a new touch that reuses the same SDL
// id takes a slot of its own.
SdlInputSource::Finger* SdlInputSource::FindFinger(std::int64_t sdlId) {
  for (Finger& f : m_fingers)
    if (f.inUse && !f.ended && f.sdlId == sdlId) return &f;
  return nullptr;
}

void SdlInputSource::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      m_mouse = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      m_mouse = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      const int b = ToButton(e.button.button);
      if (b < 0) return;
      const auto bit = static_cast<std::uint8_t>(1u << b);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        m_buttons |= bit;
        // Not cleared by the release below, so a click that starts and ends between two polls
        // still reaches the frame.
        m_pressedSincePoll |= bit;
      } else {
        m_buttons &= static_cast<std::uint8_t>(~bit);
      }
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const KeyCode key = ToKey(e.key.keysym.sym);
      const auto slot = static_cast<std::size_t>(key);
      if (slot == 0 || e.key.repeat) return;
      m_keys[slot] = e.type == SDL_KEYDOWN;
      if (e.type == SDL_KEYDOWN) m_keysPressedSincePoll[slot] = true;
      m_keyCounts.CountKey(key, e.type == SDL_KEYDOWN);
      return;
    }
    case SDL_FINGERDOWN: {
      if (FindFinger(e.tfinger.fingerId)) return;
      for (Finger& f : m_fingers)
        if (!f.inUse) {
          // Finger positions come as fractions of the window, so they scale by the drawable size
          // directly: y 0.25 on 1920 pixels gives 1440.
          f = Finger{true, e.tfinger.fingerId,
                     {e.tfinger.x * static_cast<float>(m_drawableWidth), (1.0f - e.tfinger.y) * static_cast<float>(m_drawableHeight)},
                     true, false, false};
          return;
        }
      return; // all slots taken: the extra finger is ignored
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Finger* f = FindFinger(e.tfinger.fingerId);
      if (!f) return;
      f->position = {e.tfinger.x * static_cast<float>(m_drawableWidth), (1.0f - e.tfinger.y) * static_cast<float>(m_drawableHeight)};
      // The slot stays taken until Poll has reported the end.
      if (e.type == SDL_FINGERUP) f->ended = true;
      else f->moved = true;
      return;
    }
    default: return;
  }
}

void SdlInputSource::ReleaseAll() {
  m_buttons = 0;
  // Counts a release for each held key, so this must run before m_keys is reset.
  for (std::size_t slot = 0; slot < kKeySlots; ++slot)
    if (m_keys[slot]) m_keyCounts.CountKey(static_cast<KeyCode>(slot), false);
  m_keys.reset();
  for (Finger& f : m_fingers)
    if (f.inUse) f.ended = true;
}

void SdlInputSource::Poll(double, InputFrame& out) {
  out.mousePosition = m_mouse;
  out.mouseButtons = static_cast<std::uint8_t>(m_buttons | m_pressedSincePoll);
  m_pressedSincePoll = 0;
  out.keys = m_keys | m_keysPressedSincePoll;
  m_keysPressedSincePoll.reset();
  out.keyDowns = m_keyCounts.keyDowns;
  out.keyUps = m_keyCounts.keyUps;
  out.keysCounted = true;
  m_keyCounts.keyDowns.fill(0);
  m_keyCounts.keyUps.fill(0);
  for (std::size_t i = 0; i < m_fingers.size(); ++i) {
    Finger& f = m_fingers[i];
    if (!f.inUse) continue;
    TouchPhase phase = TouchPhase::Stationary;
    // Began wins over ended: a quick tap gives Began in this Poll and Ended in the next, when the
    // slot is freed.
    if (f.began) {
      phase = TouchPhase::Began;
      f.began = false; // an end in the same interval shows next frame
    } else if (f.ended) {
      phase = TouchPhase::Ended;
      f.inUse = false;
    } else if (f.moved) {
      phase = TouchPhase::Moved;
    }
    f.moved = false;
    out.AddTouch({static_cast<int>(i), f.position, phase});
  }
}

} // namespace Engine
