// The device's calendar clock: current UTC and local date-time (with the time
// zone's offset at that instant, from TZ), read from a replaceable source so
// tests can set and move it. Independent of the frame clock.
#pragma once
#include "Engine/Time/DateTime.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

class WallClockSource {
public:
  virtual ~WallClockSource() = default;
  // The current UTC instant in DateTime ticks (100 ns since 0001-01-01).
  virtual std::int64_t UtcTicks() const = 0;
};

// The system's real-time clock.
class SystemClockSource final : public WallClockSource {
public:
  std::int64_t UtcTicks() const override;
};

// A clock that stands still until it is set or moved (any direction).
class ManualClockSource final : public WallClockSource {
public:
  explicit ManualClockSource(const DateTime& start) { Set(start); }
  std::int64_t UtcTicks() const override { return m_ticks; }
  // Takes the instant `now` names (a Local value is converted with its offset).
  void Set(const DateTime& now) { m_ticks = now.UtcTicks(); }
  void AdvanceTicks(std::int64_t ticks) { m_ticks += ticks; }
  void AdvanceSeconds(std::int64_t seconds) { AdvanceTicks(seconds * DateTime::TicksPerSecond); }
  void AdvanceDays(std::int64_t days) { AdvanceTicks(days * DateTime::TicksPerDay); }

private:
  std::atomic<std::int64_t> m_ticks{0};
};

class WallClock {
public:
  static DateTime UtcNow();   // kind Utc
  static DateTime LocalNow(); // kind Local, offset of the time zone at this instant
  static std::int64_t UnixSeconds(); // whole seconds since 1970-01-01 UTC (floor)
  // The local zone's offset (local minus UTC) in minutes at a UTC instant.
  static int LocalOffsetMinutes(const DateTime& instant);
  // The local date-time whose wall-clock reading is `wallTicks`, with the
  // zone's offset at that moment. A reading the clock skips (the hour lost
  // when summer time begins) moves forward by the change; a reading it shows
  // twice (the hour repeated when it ends) takes the earlier moment. Throws
  // std::out_of_range within a day of the ends of the date-time range.
  static DateTime LocalAt(std::int64_t wallTicks);
  // Installs a source; nullptr restores the system clock.
  static void Use(std::shared_ptr<WallClockSource> source);
};

} // namespace Engine
