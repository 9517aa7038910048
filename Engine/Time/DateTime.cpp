// Calendar arithmetic of DateTime (days-from-civil on the proleptic Gregorian
// calendar) and its ISO 8601 round-trip text, written and read.
#include "Engine/Time/DateTime.h"

#include <stdexcept>

namespace Engine {
namespace {

// 1969 full years: 1969 * 365 = 718'685 days plus 477 leap days (492 - 19 + 4).
constexpr int64_t DaysFrom0001To1970 = 719'162;

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be 1 to 12, since it indexes the table directly.
int DaysInMonth(int64_t y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a civil date (valid for any year >= 1).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the very end. With y >= 1 the result stays at or above zero, where plain division
  // rounds down as the era needs.
  y -= m <= 2;
  const int64_t era = y / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 =
  // 306, and 29 February gives 337 + 28 = 365.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Each 400-year era has 146'097 days. The last term moves the origin from 0000-03-01 to
  // 1970-01-01, which sums to 719'468 before it and so gives 0.
  return era * 146'097 + doe - 719'468;
}

struct CivilDate {
  int year, month, day;
};

// Inverse of DaysFromCivil for days >= -719162 (0001-01-01).
CivilDate CivilFromDays(int64_t z) {
  // Back to days since 0000-03-01. The smallest permitted input becomes 306, so the divisions
  // below never see a negative number.
  z += 719'468;
  const int64_t era = z / 146'097;
  const int64_t doe = z - era * 146'097;
  // The corrections take out leap days before dividing by 365. The last one matters only on the
  // final day of an era: 146'096 - 100 + 4 - 1 = 145'999 gives year 399, where 146'000 would give
  // 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula: day 306 gives (1530 + 2) / 153 = 10, which maps to January, and the
  // day comes out as 306 - 306 + 1 = 1.
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

bool InRange(int64_t ticks) { return ticks >= 0 && ticks <= DateTime::MaxTicks; }

bool Valid(int64_t ticks, DateTimeKind kind, int offsetMinutes) {
  if (!InRange(ticks)) return false;
  if (kind != DateTimeKind::Local) return true;
  if (offsetMinutes < -DateTime::MaxOffsetMinutes || offsetMinutes > DateTime::MaxOffsetMinutes) return false;
  // A wall reading can be in range while its UTC instant is not: 0001-01-01 00:00 at +60 minutes
  // names an instant an hour before the range and is refused.
  return InRange(ticks - int64_t{offsetMinutes} * DateTime::TicksPerMinute);
}

// Pads with leading zeros to exactly `width` characters; the value must not be negative, and
// digits beyond the width are dropped.
void AppendDigits(std::string& out, int64_t value, int width) {
  char buffer[20];
  for (int i = width - 1; i >= 0; --i, value /= 10)
    buffer[i] = static_cast<char>('0' + value % 10);
  out.append(buffer, static_cast<std::size_t>(width));
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int width, int& value) {
  // The length is checked first, so the loop can index freely. On a bad digit `pos` has already
  // moved, so a caller has to give up rather than try another form from there.
  if (pos + static_cast<std::size_t>(width) > text.size()) return false;
  value = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[pos++];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind, int offsetMinutes) {
  // Clearing the offset for the other kinds lets UtcTicks subtract it without looking at the kind,
  // and keeps it from affecting comparison.
  if (kind != DateTimeKind::Local) offsetMinutes = 0;
  if (!Valid(ticks, kind, offsetMinutes)) throw std::out_of_range("DateTime out of range");
  m_ticks = ticks;
  m_kind = kind;
  m_offsetMinutes = static_cast<int16_t>(offsetMinutes);
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks, DateTimeKind kind, int offsetMinutes) {
  // Repeats the constructor's normalisation and check, so the construction below cannot throw.
  if (kind != DateTimeKind::Local) offsetMinutes = 0;
  if (!Valid(ticks, kind, offsetMinutes)) return std::nullopt;
  return DateTime(ticks, kind, offsetMinutes);
}

std::optional<DateTime> DateTime::FromCivil(const CivilDateTime& c, DateTimeKind kind, int offsetMinutes) {
  // The month test has to come before DaysInMonth, which relies on it. A leap second (60) is
  // refused.
  if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 ||
      c.day > DaysInMonth(c.year, c.month) || c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 ||
      c.second < 0 || c.second > 59 || c.fractionTicks < 0 || c.fractionTicks >= TicksPerSecond)
    return std::nullopt;
  const int64_t days = DaysFromCivil(c.year, c.month, c.day) + DaysFrom0001To1970;
  const int64_t ticks = days * TicksPerDay + c.hour * TicksPerHour + c.minute * TicksPerMinute +
                        c.second * TicksPerSecond + c.fractionTicks;
  return FromTicks(ticks, kind, offsetMinutes);
}

std::optional<DateTime> DateTime::FromUnixSeconds(int64_t seconds) {
  // Both bounds are in whole seconds, so testing them first keeps the multiplication below from
  // overflowing.
  constexpr int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
  constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
  if (seconds < minSeconds || seconds > maxSeconds) return std::nullopt;
  return DateTime(UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
  const int64_t t = UtcTicks() - UnixEpochTicks;
  // Integer division truncates toward zero, so negative values are rounded up in magnitude to get
  // the floor: one tick before the epoch gives -(1 + 9'999'999) / 10'000'000 = -1, not 0.
  return t >= 0 ? t / TicksPerSecond : -((-t + TicksPerSecond - 1) / TicksPerSecond);
}

CivilDateTime DateTime::Civil() const {
  // Splits the wall-clock ticks, not the UTC instant, so a Local value shows its own local fields.
  const CivilDate d = CivilFromDays(m_ticks / TicksPerDay - DaysFrom0001To1970);
  const int64_t t = m_ticks % TicksPerDay;
  return {d.year,
          d.month,
          d.day,
          static_cast<int>(t / TicksPerHour),
          static_cast<int>(t / TicksPerMinute % 60),
          static_cast<int>(t / TicksPerSecond % 60),
          t % TicksPerSecond};
}

// Day 0, 0001-01-01, is a Monday, hence the + 1.
int DateTime::DayOfWeek() const { return static_cast<int>((m_ticks / TicksPerDay + 1) % 7); }

DateTime DateTime::Date() const { return DateTime(m_ticks - m_ticks % TicksPerDay, m_kind, m_offsetMinutes); }

DateTime DateTime::ToUtc() const { return DateTime(UtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::ToLocal(int offsetMinutes) const {
  // Even the largest int offset is about 1.3e18 ticks, so the sum fits in 64 bits and the
  // constructor can reject it.
  return DateTime(UtcTicks() + int64_t{offsetMinutes} * TicksPerMinute, DateTimeKind::Local, offsetMinutes);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  if ((ticks > 0 && m_ticks > MaxTicks - ticks) || (ticks < 0 && m_ticks < -ticks))
    throw std::out_of_range("DateTime out of range");
  return DateTime(m_ticks + ticks, m_kind, m_offsetMinutes);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
  // Bounds the count before it is scaled, so the product cannot overflow; AddTicks then checks the
  // actual sum.
  if (seconds > MaxTicks / TicksPerSecond || seconds < -MaxTicks / TicksPerSecond)
    throw std::out_of_range("DateTime out of range");
  return AddTicks(seconds * TicksPerSecond);
}

DateTime DateTime::AddDays(int64_t days) const {
  if (days > MaxTicks / TicksPerDay || days < -MaxTicks / TicksPerDay)
    throw std::out_of_range("DateTime out of range");
  return AddTicks(days * TicksPerDay);
}

std::string DateTime::ToIsoString() const {
  const CivilDateTime c = Civil();
  std::string out;
  // The longest text: 19 characters to the seconds, 8 for the fraction, 6 for the offset.
  out.reserve(33);
  AppendDigits(out, c.year, 4);
  out += '-';
  AppendDigits(out, c.month, 2);
  out += '-';
  AppendDigits(out, c.day, 2);
  out += 'T';
  AppendDigits(out, c.hour, 2);
  out += ':';
  AppendDigits(out, c.minute, 2);
  out += ':';
  AppendDigits(out, c.second, 2);
  if (c.fractionTicks != 0) {
    int64_t fraction = c.fractionTicks;
    int digits = 7;
    // Ends only because the fraction is not zero. `digits` falls with each dropped zero, so the
    // leading zeros survive: 500 ticks become 5 with width 5, written ".00005".
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    out += '.';
    AppendDigits(out, fraction, digits);
  }
  if (m_kind == DateTimeKind::Utc) {
    out += 'Z';
  } else if (m_kind == DateTimeKind::Local) {
    // The sign is written apart from the magnitude because -30 / 60 is 0 and would lose it; -30
    // has to read "-00:30".
    const int offset = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
    out += m_offsetMinutes < 0 ? '-' : '+';
    AppendDigits(out, offset / 60, 2);
    out += ':';
    AppendDigits(out, offset % 60, 2);
  }
  return out;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  CivilDateTime c;
  std::size_t pos = 0;
  // Only the shape is checked here; field ranges such as month 13 are left to FromCivil at the
  // end.
  if (!ReadDigits(text, pos, 4, c.year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, c.month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, c.day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, c.hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, c.minute) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, c.second))
    return std::nullopt;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    int64_t scale = TicksPerSecond;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 7) return std::nullopt;
      // Each digit is worth a tenth of the one before: ".25" adds 2 * 1'000'000 and 5 * 100'000,
      // giving 2'500'000 ticks.
      scale /= 10;
      c.fractionTicks += (text[pos++] - '0') * scale;
    }
    if (digits == 0) return std::nullopt;
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  int offsetMinutes = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
    kind = DateTimeKind::Utc;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const bool negative = text[pos++] == '-';
    int hours = 0, minutes = 0;
    // Minutes need their own limit because they are folded into one total, where "+01:75" would
    // pass as +02:15. Too many hours are caught by the offset limit in Valid.
    if (!ReadDigits(text, pos, 2, hours) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minutes) ||
        minutes > 59)
      return std::nullopt;
    kind = DateTimeKind::Local;
    offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
  }
  if (pos != text.size()) return std::nullopt;
  return FromCivil(c, kind, offsetMinutes);
}

} // namespace Engine
