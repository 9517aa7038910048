// Timed routines: C++20 coroutines bound to a component. A routine body
// co_awaits one of the waits below; the scheduler resumes it in the matching
// phase of the player loop. Awaiting another Routine runs it to its end first.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

// What a suspended routine waits for (set by the waits below, read by the
// scheduler).
enum class WaitKind : std::uint8_t {
  None,         // runnable
  NextFrame,    // the next frame's routine phase
  GameSeconds,  // game time reaches `until`
  RealSeconds,  // real time since start reaches `until`
  EndOfFrame,   // end of this frame
  FixedStep,    // after the next fixed step's physics
  Condition,    // predicate true, checked each frame
  Child,        // a nested routine ends
};

// A running routine: the coroutine a routine body returns, owned by the
// scheduler once started. A function returning Routine that uses co_await
// is a routine body (`Routine Blink() { co_await WaitForSeconds(0.5); ... }`);
// calling it runs nothing until Component::StartCoroutine (or a co_await
// in another routine) starts it. Its captures and parameters must outlive
// it: take them by value, not by reference.
class Routine {
public:
  // The coroutine machinery's side of a routine: its current wait. The
  // waits and the scheduler write it; routine bodies never touch it.
  struct promise_type {
    WaitKind wait = WaitKind::None; // what the routine waits for now
    double until = 0.0;             // seconds, game or real time, for the timed waits
    std::int64_t frame = 0;         // Time::frameCount when the wait began: resumed in a later frame
    std::function<bool()> predicate; // WaitUntil's condition
    std::coroutine_handle<promise_type> child; // an awaited routine, until the scheduler starts it
    std::exception_ptr error;       // what the body threw: logged with the owner's name, the routine ends

    // The Routine a call of the body returns, holding the coroutine.
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Suspended at once: the body starts only when started.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Kept at its end until the scheduler frees it.
    std::suspend_always final_suspend() noexcept { return {}; }
    // A body's end (co_return, or the closing brace).
    void return_void() {}
    // Keeps a throw for the scheduler instead of passing it on.
    void unhandled_exception() { error = std::current_exception(); }
  };
  // The coroutine handle, as the scheduler and the waits see it.
  using Handle = std::coroutine_handle<promise_type>;

  // An empty routine: starting or awaiting it does nothing.
  Routine() = default;
  // Takes the coroutine over; `other` is left empty.
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  // Frees a coroutine this one held (never started) and takes `other`'s over.
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  // Frees a coroutine never started (one that was started belongs to the scheduler).
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }
  // Hands the coroutine over (to the scheduler), leaving this empty.
  Handle Release() { return std::exchange(m_handle, {}); }
  // True while this holds a coroutine not yet started.
  explicit operator bool() const { return static_cast<bool>(m_handle); }

  // co_await on a nested routine: it starts at once and the caller resumes
  // when it ends.
  bool await_ready() const noexcept { return !m_handle; }
  // Hands this routine to the caller's scheduler entry as its child.
  void await_suspend(Handle caller) noexcept;
  // Nothing to hand back: a nested routine returns no value.
  void await_resume() const noexcept {}

private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle;
};

namespace detail {
// Time::frameCount, Time::timeAsDouble and Time::realtimeSinceStartupAsDouble,
// read by the waits without this header knowing Time.
std::int64_t CurrentFrame();
// See CurrentFrame.
double CurrentGameTime();
// See CurrentFrame.
double CurrentRealTime();

// What every wait shares: it always suspends, and hands back no value.
struct WaitBase {
  // False: a wait always suspends the routine.
  bool await_ready() const noexcept { return false; }
  // Nothing to hand back on resuming.
  void await_resume() const noexcept {}
};
} // namespace detail

// co_await NextFrame(): resume in the next frame's routine phase.
struct NextFrame : detail::WaitBase {
  // Records the wait in the routine's promise (the coroutine machinery calls it).
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().frame = detail::CurrentFrame();
  }
};

// co_await WaitForSeconds(s): resume once s seconds of scaled game time have passed.
// Scaled game time stands still at a time scale of 0, and so does the wait.
// The routine resumes in a later frame's routine phase, never in the one it
// waited in (0 seconds waits one frame).
struct WaitForSeconds : detail::WaitBase {
  // Waits `s` seconds of game time.
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds; // the wait, in seconds of game time
  // Records the wait in the routine's promise (the coroutine machinery calls it).
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameSeconds;
    h.promise().until = detail::CurrentGameTime() + seconds;
    h.promise().frame = detail::CurrentFrame();
  }
};

// co_await WaitForSecondsRealtime(s): resume after s seconds of unscaled time.
// Time scale and pauses of game time do not slow it (menus, ad timers).
struct WaitForSecondsRealtime : detail::WaitBase {
  // Waits `s` seconds of real time.
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds; // the wait, in seconds of real time
  // Records the wait in the routine's promise (the coroutine machinery calls it).
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = detail::CurrentRealTime() + seconds;
    h.promise().frame = detail::CurrentFrame();
  }
};

// co_await WaitForEndOfFrame(): resume at the end of this frame, after rendering.
struct WaitForEndOfFrame : detail::WaitBase {
  // Records the wait in the routine's promise (the coroutine machinery calls it).
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
};

// co_await WaitForFixedUpdate(): resume after the next fixed step.
// Frames without a fixed step (a short frame) do not end the wait.
struct WaitForFixedUpdate : detail::WaitBase {
  // Records the wait in the routine's promise (the coroutine machinery calls it).
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::FixedStep; }
};

// Resumes once `condition` returns true (checked each frame in the routine phase).
// A condition that throws ends the routine with one exception line.
struct WaitUntil : detail::WaitBase {
  // Waits for `c`; an empty `c` counts as true.
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition; // moved into the routine's promise when awaited
  // Records the wait in the routine's promise (the coroutine machinery calls it).
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = WaitKind::Condition;
    h.promise().predicate = std::move(condition);
    h.promise().frame = detail::CurrentFrame() - 1; // may resume in this frame's phase
  }
};

// Resumes once an asynchronous request (anything with IsDone()) is done.
// A null request is done at once; the wait keeps the request alive.
template <class Request> WaitUntil WaitForRequest(std::shared_ptr<Request> request) {
  return WaitUntil([request] { return !request || request->IsDone(); });
}

} // namespace Engine
