// The last raised events, for the in-game log viewer: a fixed ring of
// records (game time, name, listeners reached, delayed or not) written by the
// event controller on every raise without allocating. Names longer than a
// record holds are cut (and marked so).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Vexa {

// One raised event as the trace keeps it.
struct EventTraceRecord {
  static constexpr std::size_t kNameCapacity = 47;
  std::uint64_t sequence = 0; // 1 for the first event of the run
  float time = 0;             // game seconds when it was raised
  int listeners = 0;          // active listeners it was delivered to
  bool delayed = false;       // raised by RaiseEventDelay when its time came
  bool nameCut = false;
  std::uint8_t nameLength = 0;
  std::array<char, kNameCapacity> name{};

  std::string_view Name() const { return {name.data(), nameLength}; }
};

// The ring of the last kCapacity raises, one for the whole run.
class EventTrace {
public:
  static constexpr std::size_t kCapacity = 512;

  static EventTrace& Instance();

  // A record for an event being raised now; its listener count is filled in
  // by Finish once delivery is done (events raised by listeners meanwhile
  // get their own records).
  std::uint64_t Begin(std::string_view name, bool delayed);
  void Finish(std::uint64_t sequence, int listeners);

  // Records are not kept while off (for comparing the cost).
  void SetEnabled(bool enabled) { m_enabled = enabled; }

  // Number of events recorded so far (the newest record's sequence).
  std::uint64_t Count() const { return m_next - 1; }
  std::size_t Size() const;
  // Record `i` of the kept ones, 0 the oldest.
  const EventTraceRecord& At(std::size_t i) const;
  void Clear();

private:
  std::array<EventTraceRecord, kCapacity> m_records{};
  std::uint64_t m_next = 1;
  bool m_enabled = true;
};

} // namespace Vexa
