// Input from a script, for tests and autoplay: a queue of steps played one
// per frame (press, move, release, keys, holding still), and optionally a
// callback that may change every frame after its step.
#pragma once
#include "Engine/Input/InputSource.h"

#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>

namespace Engine {

class ScriptedInputSource final : public InputSource {
public:
  // What Press/MoveTo/Release drive: the primary mouse button, or finger 0.
  enum class Pointer { Mouse, Touch };
  using FrameCallback = std::function<void(std::int64_t frame, double dt, InputFrame& out)>;

  explicit ScriptedInputSource(Pointer pointer = Pointer::Mouse) : m_pointer(pointer) {}

  // Each of these is one frame in which the input changes, played in the
  // order queued. A touch begins on Press, moves on MoveTo, stays still on
  // the frames between, and is reported Ended on Release's frame, gone after.
  // Press while pressed only moves; MoveTo while released moves the mouse
  // (Mouse) or nothing visible (Touch).
  ScriptedInputSource& Press(Vec2 point);
  ScriptedInputSource& MoveTo(Vec2 point);
  ScriptedInputSource& Release();
  ScriptedInputSource& KeyDown(KeyCode key);
  ScriptedInputSource& KeyUp(KeyCode key);
  // `frames` more frames with the input unchanged.
  ScriptedInputSource& Hold(int frames);

  // Runs on every frame after that frame's step.
  void SetFrameCallback(FrameCallback callback) { m_callback = std::move(callback); }
  // True once every queued step has played (input then stays as it is).
  bool Finished() const { return m_steps.empty(); }

  void Poll(double dt, InputFrame& out) override;

private:
  enum class StepKind { Press, MoveTo, Release, KeyDown, KeyUp, Hold };
  struct Step {
    StepKind kind;
    Vec2 point;
    KeyCode key = KeyCode::None;
    int frames = 0;
  };
  ScriptedInputSource& Queue(Step step);
  void Play(const Step& step);

  Pointer m_pointer;
  std::deque<Step> m_steps;
  FrameCallback m_callback;
  std::int64_t m_frame = 0;
  Vec2 m_position;
  bool m_pressed = false;
  TouchPhase m_phase = TouchPhase::Began;
  bool m_endedThisFrame = false;
  std::bitset<kKeySlots> m_keys;
};

} // namespace Engine
