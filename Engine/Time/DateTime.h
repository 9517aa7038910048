// A calendar date-time: ticks of 100 ns since 0001-01-01 00:00:00 (proleptic
// Gregorian), a kind (UTC, local with its UTC offset, unspecified), civil-field
// and Unix-time conversions, and the ISO 8601 round-trip text.
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// The civil fields of a date-time as written on a wall clock.
struct CivilDateTime {
  int year = 1;              // 1 .. 9999
  int month = 1;             // 1 .. 12
  int day = 1;               // 1 .. days in month
  int hour = 0;              // 0 .. 23
  int minute = 0;            // 0 .. 59
  int second = 0;            // 0 .. 59
  int64_t fractionTicks = 0; // 0 .. 9'999'999 (100 ns units within the second)
  friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

class DateTime {
public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
  static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay; // 1970-01-01 00:00:00
  static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1; // 9999-12-31 23:59:59.9999999
  static constexpr int MaxOffsetMinutes = 14 * 60;

  // 0001-01-01 00:00:00, unspecified kind (the "zero" date-time).
  constexpr DateTime() = default;
  // `ticks` is the wall-clock reading in the given kind; `offsetMinutes` (local
  // minus UTC) is kept only for Local and ignored otherwise. Throws
  // std::out_of_range when the ticks, the offset or the UTC instant they name
  // fall outside 0001-01-01 .. 9999-12-31.
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified, int offsetMinutes = 0);

  // Non-throwing constructions; nullopt when out of range or invalid.
  static std::optional<DateTime> FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified,
                                           int offsetMinutes = 0);
  static std::optional<DateTime>
  FromCivil(const CivilDateTime& civil, DateTimeKind kind = DateTimeKind::Unspecified, int offsetMinutes = 0);
  // Whole seconds since 1970-01-01 00:00:00 UTC -> a UTC date-time.
  static std::optional<DateTime> FromUnixSeconds(int64_t seconds);
  // Reads "yyyy-MM-ddTHH:mm:ss[.f{1,7}][Z|+hh:mm|-hh:mm]": "Z" gives Utc, an
  // offset gives Local with that offset, neither gives Unspecified.
  static std::optional<DateTime> ParseIso(std::string_view text);

  int64_t Ticks() const { return m_ticks; }
  DateTimeKind Kind() const { return m_kind; }
  int OffsetMinutes() const { return m_offsetMinutes; } // 0 unless Local
  // The UTC instant; an Unspecified date-time is taken as UTC.
  int64_t UtcTicks() const { return m_ticks - int64_t{m_offsetMinutes} * TicksPerMinute; }
  // Floor of the seconds since the Unix epoch of the UTC instant.
  int64_t ToUnixSeconds() const;

  CivilDateTime Civil() const;
  int Year() const { return Civil().year; }
  int Month() const { return Civil().month; }
  int Day() const { return Civil().day; }
  int DayOfWeek() const; // 0 = Sunday .. 6 = Saturday
  int64_t TimeOfDayTicks() const { return m_ticks % TicksPerDay; }
  // Midnight of the same calendar date, same kind and offset (throws
  // std::out_of_range only for a Local time on 0001-01-01 whose midnight
  // would precede the range in UTC).
  DateTime Date() const;

  // The same instant as UTC, or as Local with the given offset.
  DateTime ToUtc() const;
  DateTime ToLocal(int offsetMinutes) const; // throws std::out_of_range

  // Wall-clock arithmetic keeping kind and offset; throws std::out_of_range on
  // leaving the range.
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddSeconds(int64_t seconds) const;
  DateTime AddDays(int64_t days) const;
  // Wall-clock tick difference this - earlier (kinds are not reconciled).
  int64_t TicksSince(const DateTime& earlier) const { return m_ticks - earlier.m_ticks; }

  // "2020-09-13T14:26:40+02:00", "2020-09-13T14:26:40.5Z", "2020-09-13T14:26:40":
  // up to seven fraction digits, trailing zeros dropped, no point when zero.
  std::string ToIsoString() const;

  // Ordered by wall ticks, then kind, then offset; equal only when all three are.
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
  int64_t m_ticks = 0;
  DateTimeKind m_kind = DateTimeKind::Unspecified;
  int16_t m_offsetMinutes = 0;
};

} // namespace Engine
