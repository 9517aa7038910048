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
  // The longest name kept whole, in bytes; longer ones are cut there.
  static constexpr std::size_t kNameCapacity = 47;
  std::uint64_t sequence = 0; // 1 for the first event of the run
  float time = 0;             // game seconds when it was raised
  int listeners = 0;          // active listeners it was delivered to
  bool delayed = false;       // raised by RaiseEventDelay when its time came
  bool nameCut = false;        // the name was longer than kNameCapacity and is cut
  std::uint8_t nameLength = 0; // bytes of `name` in use
  std::array<char, kNameCapacity> name{}; // the name's first bytes, not terminated: read Name()

  // The kept name (possibly cut, see nameCut); valid as long as the record.
  std::string_view Name() const { return {name.data(), nameLength}; }
};

// The ring of the last kCapacity raises, one for the whole run. The event
// controller writes it; readers (the log viewer) take records by index.
// Main thread only.
class EventTrace {
public:
  // How many records are kept; once full, each raise overwrites the oldest.
  static constexpr std::size_t kCapacity = 512;

  // The run's one trace (made on first use, lives until the process ends).
  static EventTrace& Instance();

  // A record for an event being raised now; its listener count is filled in
  // by Finish once delivery is done (events raised by listeners meanwhile
  // get their own records). Returns the record's sequence, 0 while off
  // (nothing is recorded). The name is copied (cut at kNameCapacity).
  std::uint64_t Begin(std::string_view name, bool delayed);
  // Sets the listener count of record `sequence` (from Begin); nothing for 0
  // or for a record already overwritten.
  void Finish(std::uint64_t sequence, int listeners);

  // Records are not kept while off (for comparing the cost).
  void SetEnabled(bool enabled) { m_enabled = enabled; }

  // Number of events recorded so far (the newest record's sequence).
  std::uint64_t Count() const { return m_next - 1; }
  // Records kept now: Count(), at most kCapacity.
  std::size_t Size() const;
  // Record `i` of the kept ones, 0 the oldest, Size() - 1 the newest. `i`
  // must be below Size(): it is not checked, and a larger one reads another
  // record. The reference stays valid, but the record changes as events are
  // raised.
  const EventTraceRecord& At(std::size_t i) const;
  // Forgets every record; the next raise is sequence 1 again.
  void Clear();

private:
  std::array<EventTraceRecord, kCapacity> m_records{};
  std::uint64_t m_next = 1;
  bool m_enabled = true;
};

} // namespace Vexa
