// Real SDL mouse and key events pushed into a window test's event queue, as
// the mouse and the keyboard make them, with frames run in between.
// Header-only, so builds without the window leave the support library alone.
#pragma once
#include "Engine/Window/WindowApp.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace VexaTest {

class SdlEvents {
public:
  explicit SdlEvents(Engine::WindowApp& app) : m_app(app) {}

  // A click at a GUI point (pixels from the top-left): press, a frame,
  // release, two frames.
  void Click(float x, float y) {
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    Frames(2);
  }
  // Each character as a key press with its text, a frame apart.
  void Type(const std::string& text) {
    for (char c : text) {
      PushKey(SDL_KEYDOWN, static_cast<SDL_Keycode>(c));
      SDL_Event typed{};
      typed.type = SDL_TEXTINPUT;
      typed.text.text[0] = c;
      SDL_PushEvent(&typed);
      Frames(1);
      PushKey(SDL_KEYUP, static_cast<SDL_Keycode>(c));
      Frames(1);
    }
  }
  // `times` presses of `key`, each press and release a frame apart.
  void Key(SDL_Keycode key, int times) {
    for (int i = 0; i < times; ++i) {
      PushKey(SDL_KEYDOWN, key);
      Frames(1);
      PushKey(SDL_KEYUP, key);
      Frames(1);
    }
  }
  // `times` presses and releases of `key` all before one frame.
  void KeyBurst(SDL_Keycode key, int times) {
    for (int i = 0; i < times; ++i) {
      PushKey(SDL_KEYDOWN, key);
      PushKey(SDL_KEYUP, key);
    }
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(m_app.Frame());
  }

  static void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  static void PushMouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(x);
      e.motion.y = static_cast<int>(y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = static_cast<int>(x);
      e.button.y = static_cast<int>(y);
    }
    SDL_PushEvent(&e);
  }

private:
  Engine::WindowApp& m_app;
};

} // namespace VexaTest
