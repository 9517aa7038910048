// Plays the scripted steps: one step per frame, then writes the pointer and
// key state the steps have built into the frame.
#include "Engine/Input/ScriptedInputSource.h"

#include "Engine/Core/GuardedCall.h"

namespace Engine {

// Plays queued steps against a small pointer and key state that lasts between frames. The builder
// calls only append; Poll takes the front step, lets Play change the state, then copies the state
// into the frame. Frames with no step left repeat the last state.
ScriptedInputSource& ScriptedInputSource::Queue(Step step) {
  m_steps.push_back(step);
  return *this;
}

ScriptedInputSource& ScriptedInputSource::Press(Vec2 point) { return Queue({StepKind::Press, point}); }
ScriptedInputSource& ScriptedInputSource::MoveTo(Vec2 point) { return Queue({StepKind::MoveTo, point}); }
ScriptedInputSource& ScriptedInputSource::Release() { return Queue({StepKind::Release, {}}); }
ScriptedInputSource& ScriptedInputSource::KeyDown(KeyCode key) { return Queue({StepKind::KeyDown, {}, key}); }
ScriptedInputSource& ScriptedInputSource::KeyUp(KeyCode key) { return Queue({StepKind::KeyUp, {}, key}); }

ScriptedInputSource& ScriptedInputSource::Hold(int frames) {
  if (frames <= 0) return *this;
  return Queue({StepKind::Hold, {}, KeyCode::None, frames});
}

void ScriptedInputSource::Play(const Step& step) {
  switch (step.kind) {
  case StepKind::Press:
    // A second Press keeps the same touch going instead of beginning a new one.
    if (m_pressed) {
      m_phase = step.point == m_position ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
      m_pressed = true;
      m_phase = TouchPhase::Began;
    }
    m_position = step.point;
    break;
  case StepKind::MoveTo:
    m_phase = step.point == m_position ? TouchPhase::Stationary : TouchPhase::Moved;
    m_position = step.point;
    break;
  case StepKind::Release:
    // Only a pressed pointer can end, so a stray Release reports no touch.
    if (m_pressed) m_endedThisFrame = true;
    m_pressed = false;
    m_phase = TouchPhase::Ended;
    break;
  case StepKind::KeyDown:
  case StepKind::KeyUp:
    if (auto slot = static_cast<std::size_t>(step.key); slot < kKeySlots) m_keys[slot] = step.kind == StepKind::KeyDown;
    break;
  case StepKind::Hold:
    break;
  }
}

void ScriptedInputSource::Poll(double dt, InputFrame& out) {
  // A touch that moved or began last frame is still this frame unless a step says otherwise.
  if (m_phase == TouchPhase::Began || m_phase == TouchPhase::Moved) m_phase = TouchPhase::Stationary;
  // Cleared on each poll, so an ended touch shows for exactly one frame.
  m_endedThisFrame = false;
  if (!m_steps.empty()) {
    Step& step = m_steps.front();
    Play(step);
    // A Hold is counted down in place at the front: Hold(3) goes 3, 2, 1 and is removed on its
    // third frame.
    if (step.kind != StepKind::Hold || --step.frames <= 0) m_steps.pop_front();
  }

  if (m_pointer == Pointer::Mouse) {
    out.mousePosition = m_position;
    out.SetMouseButton(0, m_pressed);
  } else if (m_pressed || m_endedThisFrame) {
    out.AddTouch({0, m_position, m_phase});
  }
  out.keys = m_keys;
  // Runs last and sees the finished frame; its edits to `out` do not reach the stored state, so
  // they last one frame.
  if (m_callback) CallGuarded(nullptr, [&] { m_callback(m_frame, dt, out); });
  ++m_frame;
}

} // namespace Engine
