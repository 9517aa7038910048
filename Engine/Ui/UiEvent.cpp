// UI event listeners and their invocation.
#include "Engine/Ui/UiEvent.h"

#include "Engine/Core/GuardedCall.h"

#include <algorithm>

namespace Engine {

// Keeps two listener lists and calls them from copies. Persistent listeners have no id and cannot
// be removed one by one, while run-time ones are found by the id AddListener returned.
UiEvent& UiEvent::operator=(const UiEvent& other) {
  if (this != &other) {
    m_persistent = other.m_persistent;
    // m_nextId is left alone, so an id handed out before the assignment cannot match a listener
    // added after it.
    m_runtime.clear();
  }
  return *this;
}

void UiEvent::AddPersistentListener(Listener listener) {
  if (listener) m_persistent.push_back(std::move(listener));
}

UiEvent::ListenerId UiEvent::AddListener(Listener listener) {
  if (!listener) return 0;
  // Counting starts at 1, which keeps 0 free as the result for an empty function.
  const ListenerId id = m_nextId++;
  m_runtime.push_back({id, std::move(listener)});
  return id;
}

void UiEvent::RemoveListener(ListenerId id) {
  // An unknown id, or 0, removes nothing; the remaining listeners keep their order.
  m_runtime.erase(std::remove_if(m_runtime.begin(), m_runtime.end(), [&](auto& l) { return l.id == id; }),
                  m_runtime.end());
}

void UiEvent::RemoveAllListeners() { m_runtime.clear(); }

void UiEvent::Invoke(const Object* context) const {
  // Snapshots: listeners may change the lists (or destroy this event's owner).
  const std::vector<Listener> persistent = m_persistent;
  std::vector<Listener> runtime;
  runtime.reserve(m_runtime.size());
  for (auto& l : m_runtime) runtime.push_back(l.call);
  for (auto& call : persistent) CallGuarded(context, call);
  for (auto& call : runtime) CallGuarded(context, call);
}

} // namespace Engine
