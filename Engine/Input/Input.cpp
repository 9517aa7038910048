// The input facade's state: the installed source, this frame and the last.
#include "Engine/Input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// The one state behind all the static Input calls. Queries compare current with previous, so they
// give the same answer until the next BeginFrame.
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

// The stored frames stay as they are; the new source is first polled by the next BeginFrame.
void Input::SetSource(std::shared_ptr<InputSource> source) { State().source = std::move(source); }

const std::shared_ptr<InputSource>& Input::Source() { return State().source; }

void Input::BeginFrame(double dt) {
  InputState& s = State();
  // Must come before the clear and the poll, or the last frame would be lost and no press or
  // release could be detected.
  s.previous = s.current;
  s.current.Clear();
  if (s.source) s.source->Poll(dt, s.current);
  // GetTouch checks an index only against touchCount, so the count from the source is bounded
  // here.
  s.current.touchCount = std::clamp(s.current.touchCount, 0, InputFrame::kMaxTouches);
}

// Drops the source as well as both frames, so a source must be set again before input arrives.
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
  // True only in the first frame of a press: a button held for three frames gives true, false,
  // false.
  return State().current.MouseButton(button) && !State().previous.MouseButton(button);
}

bool Input::GetMouseButtonUp(int button) {
  return !State().current.MouseButton(button) && State().previous.MouseButton(button);
}

bool Input::GetPrimaryPointerUp(Vec2* position) {
  const InputFrame& frame = State().current;
  // While there are touches the first one alone decides and the mouse is ignored; lifting a second
  // finger while the first stays down gives false.
  const bool up = frame.touchCount > 0 ? frame.touches[0].phase == TouchPhase::Ended : GetMouseButtonUp(0);
  // position is written only when the pointer went up, otherwise the caller's value is left alone.
  if (up && position) *position = frame.touchCount > 0 ? frame.touches[0].position : frame.mousePosition;
  return up;
}

Vec3 Input::mousePosition() {
  Vec2 p = State().current.mousePosition;
  return {p.x, p.y, 0.0f};
}

bool Input::GetKey(KeyCode key) { return State().current.Key(key); }

bool Input::GetKeyDown(KeyCode key) { return GetKeyDownCount(key) > 0; }

bool Input::GetKeyUp(KeyCode key) { return GetKeyUpCount(key) > 0; }

namespace {
// The counted changes of the key, or, from a source that does not count,
// 1 for the change between the last frame's held keys and this frame's.
int Changes(const InputFrame& frame, const std::array<std::uint8_t, kKeySlots>& counts, KeyCode key, bool edge) {
  const auto slot = static_cast<std::size_t>(key);
  // Such a source gives at most 1 per frame, from the held states the caller compared.
  if (!frame.keysCounted) return edge ? 1 : 0;
  // Counts keep what comparing held keys misses: a key pressed and released within one frame has
  // one down and one up though it is held in neither frame. A key outside the table counts 0.
  return slot < kKeySlots ? counts[slot] : 0;
}
} // namespace

int Input::GetKeyDownCount(KeyCode key) {
  const InputState& s = State();
  // The edge is used only when the source does not count; otherwise keyDowns decides, and two
  // presses in one frame give 2.
  return Changes(s.current, s.current.keyDowns, key, s.current.Key(key) && !s.previous.Key(key));
}

int Input::GetKeyUpCount(KeyCode key) {
  const InputState& s = State();
  return Changes(s.current, s.current.keyUps, key, !s.current.Key(key) && s.previous.Key(key));
}

} // namespace Engine
