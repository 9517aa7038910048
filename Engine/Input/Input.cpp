// The input facade's state: the installed source, this frame and the last.
#include "Engine/Input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// Holds two snapshots of input, and the queries answer from them without asking the source again.
// BeginFrame must run once per frame: it moves the current snapshot to previous and polls a new
// one. The Down and Up queries compare the two, so calling it twice in a frame would lose those
// edges.
struct InputState {
  std::shared_ptr<InputSource> source;
  InputFrame current;
  InputFrame previous;
};

InputState& State() {
  static InputState state;
  return state;
}
} // namespace

void Input::SetSource(std::shared_ptr<InputSource> source) { State().source = std::move(source); }

const std::shared_ptr<InputSource>& Input::Source() { return State().source; }

void Input::BeginFrame(double dt) {
  InputState& s = State();
  // Saved before the clear, or every press would look new. Without a source the new frame simply
  // stays cleared.
  s.previous = s.current;
  s.current.Clear();
  if (s.source) s.source->Poll(dt, s.current);
  // GetTouch checks its index only against this count, so the clamp is what keeps it inside the
  // touches array.
  s.current.touchCount = std::clamp(s.current.touchCount, 0, InputFrame::kMaxTouches);
}

// Drops the installed source as well as both frames, so SetSource is needed again before any input
// arrives.
void Input::Reset() { State() = InputState{}; }

const InputFrame& Input::Current() { return State().current; }

int Input::touchCount() { return State().current.touchCount; }

const Touch& Input::GetTouch(int index) {
  const InputFrame& frame = State().current;
  if (index < 0 || index >= frame.touchCount)
    throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + ") with " +
                            std::to_string(frame.touchCount) + " touches");
  return frame.touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) { return State().current.MouseButton(button); }

bool Input::GetMouseButtonDown(int button) {
  // For a button held during frames 2 to 4, this is true in frame 2 only and GetMouseButtonUp in
  // frame 5 only.
  return State().current.MouseButton(button) && !State().previous.MouseButton(button);
}

bool Input::GetMouseButtonUp(int button) {
  return !State().current.MouseButton(button) && State().previous.MouseButton(button);
}

bool Input::GetPrimaryPointerUp(Vec2* position) {
  const InputFrame& frame = State().current;
  // While any touch exists, the first one decides and the mouse is ignored. The position is
  // written only when the result is true.
  const bool up = frame.touchCount > 0 ? frame.touches[0].phase == TouchPhase::Ended : GetMouseButtonUp(0);
  if (up && position) *position = frame.touchCount > 0 ? frame.touches[0].position : frame.mousePosition;
  return up;
}

Vec3 Input::mousePosition() {
  Vec2 p = State().current.mousePosition;
  return {p.x, p.y, 0.0f};
}

bool Input::GetKey(KeyCode key) { return State().current.Key(key); }

bool Input::GetKeyDown(KeyCode key) { return State().current.Key(key) && !State().previous.Key(key); }

bool Input::GetKeyUp(KeyCode key) { return !State().current.Key(key) && State().previous.Key(key); }

} // namespace Engine
