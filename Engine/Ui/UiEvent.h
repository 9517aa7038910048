// A UI event (a button's click) with two kinds of listeners: persistent ones,
// set up with the scene, which stay and are copied with the object; and
// run-time ones, added by code, which RemoveAllListeners clears. Invoking
// calls persistent listeners first, then run-time ones, each in the order
// added; a listener that throws is logged and the rest still run.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Object;

class UiEvent {
public:
  using Listener = std::function<void()>;
  // Identifies a run-time listener for RemoveListener; zero is none.
  using ListenerId = std::uint64_t;

  UiEvent() = default;
  // A copy keeps the persistent listeners only.
  UiEvent(const UiEvent& other) : m_persistent(other.m_persistent) {}
  UiEvent& operator=(const UiEvent& other);

  void AddPersistentListener(Listener listener);
  int GetPersistentEventCount() const { return static_cast<int>(m_persistent.size()); }

  // An empty function is ignored (returns 0).
  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);
  // Removes every run-time listener; persistent ones stay.
  void RemoveAllListeners();
  int GetRuntimeListenerCount() const { return static_cast<int>(m_runtime.size()); }

  // Listeners added or removed while invoking take effect from the next call.
  // `context` names the object in the log line of a listener that throws.
  void Invoke(const Object* context = nullptr) const;

private:
  struct RuntimeListener {
    ListenerId id;
    Listener call;
  };
  std::vector<Listener> m_persistent;
  std::vector<RuntimeListener> m_runtime;
  ListenerId m_nextId = 1;
};

} // namespace Engine
