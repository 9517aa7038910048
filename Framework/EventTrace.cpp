// The event trace's ring.
#include "Framework/EventTrace.h"

#include "Engine/Core/Time.h"

#include <algorithm>
#include <cstring>

namespace Vexa {

// Keeps recent raises in a ring addressed by sequence number: Begin opens a record and returns its
// number, and Finish uses that number to add the listener count after delivery. Sequence n sits in
// slot (n - 1) % 512, so event 513 overwrites event 1.
EventTrace& EventTrace::Instance() {
  static EventTrace trace;
  return trace;
}

std::uint64_t EventTrace::Begin(std::string_view name, bool delayed) {
  // Sequences start at 1, so 0 can stand for "not recorded" and Finish ignores it.
  if (!m_enabled) return 0;
  const std::uint64_t sequence = m_next++;
  EventTraceRecord& r = m_records[(sequence - 1) % kCapacity];
  r.sequence = sequence;
  r.time = Engine::Time::time();
  r.listeners = 0;
  r.delayed = delayed;
  const std::size_t length = std::min(name.size(), EventTraceRecord::kNameCapacity);
  std::memcpy(r.name.data(), name.data(), length);
  r.nameLength = static_cast<std::uint8_t>(length);
  r.nameCut = length < name.size();
  return sequence;
}

void EventTrace::Finish(std::uint64_t sequence, int listeners) {
  if (sequence == 0) return;
  EventTraceRecord& r = m_records[(sequence - 1) % kCapacity];
  if (r.sequence == sequence) r.listeners = listeners; // not yet overwritten by nested raises
}

std::size_t EventTrace::Size() const { return static_cast<std::size_t>(std::min<std::uint64_t>(Count(), kCapacity)); }

const EventTraceRecord& EventTrace::At(std::size_t i) const {
  // After 600 events Size() is 512 and first is 89, so At(0) reads slot 88.
  const std::uint64_t first = Count() - Size() + 1;
  return m_records[(first - 1 + i) % kCapacity];
}

void EventTrace::Clear() {
  m_records = {};
  m_next = 1;
}

} // namespace Vexa
