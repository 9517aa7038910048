// The one way the engine calls game code (lifecycle hooks, routines and their
// wait predicates, delayed calls, collision hooks, UI events, tweens, the
// dispatcher, HTTP completions, scene builds): whatever the call throws, a
// std::exception or any other value, is logged as an exception with the
// context object's name, and the engine goes on. A dead handle used inside
// the call is one error line naming the handle's type.
#pragma once
#include <exception>
#include <utility>

namespace Engine {

class Object;

// Logs the exception `error` holds as one exception line with `context`.
void LogThrown(const std::exception_ptr& error, const Object* context);

// Runs `call`; returns false when it threw (the throw is logged, not passed on).
template <class F> bool CallGuarded(const Object* context, F&& call) noexcept {
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    LogThrown(std::current_exception(), context);
    return false;
  }
}

} // namespace Engine
