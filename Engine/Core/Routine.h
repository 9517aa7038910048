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
// scheduler once started.
class Routine {
public:
  // The coroutine machinery's side of a routine: its current wait.
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::int64_t frame = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }
  Handle Release() { return std::exchange(m_handle, {}); }
  explicit operator bool() const { return static_cast<bool>(m_handle); }

  // co_await on a nested routine: it starts at once and the caller resumes
  // when it ends.
  bool await_ready() const noexcept { return !m_handle; }
  void await_suspend(Handle caller) noexcept;
  void await_resume() const noexcept {}

private:
  explicit Routine(Handle handle) : m_handle(handle) {}
  Handle m_handle;
};

namespace detail {
std::int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
} // namespace detail

// co_await NextFrame(): resume in the next frame's routine phase.
struct NextFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().frame = detail::CurrentFrame();
  }
};

// co_await WaitForSeconds(s): resume once s seconds of scaled game time have passed.
struct WaitForSeconds : detail::WaitBase {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameSeconds;
    h.promise().until = detail::CurrentGameTime() + seconds;
    h.promise().frame = detail::CurrentFrame();
  }
};

// co_await WaitForSecondsRealtime(s): resume after s seconds of unscaled time.
struct WaitForSecondsRealtime : detail::WaitBase {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealSeconds;
    h.promise().until = detail::CurrentRealTime() + seconds;
    h.promise().frame = detail::CurrentFrame();
  }
};

// co_await WaitForEndOfFrame(): resume at the end of this frame, after rendering.
struct WaitForEndOfFrame : detail::WaitBase {
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
};

// co_await WaitForFixedUpdate(): resume after the next fixed step.
struct WaitForFixedUpdate : detail::WaitBase {
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::FixedStep; }
};

// Resumes once `condition` returns true (checked each frame in the routine phase).
struct WaitUntil : detail::WaitBase {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  void await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = WaitKind::Condition;
    h.promise().predicate = std::move(condition);
    h.promise().frame = detail::CurrentFrame() - 1; // may resume in this frame's phase
  }
};

// Resumes once an asynchronous request (anything with IsDone()) is done.
template <class Request> WaitUntil WaitForRequest(std::shared_ptr<Request> request) {
  return WaitUntil([request] { return !request || request->IsDone(); });
}

} // namespace Engine
