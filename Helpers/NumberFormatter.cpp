// NumberFormatter: the suffix and money tables, and every text built from the
// decimal patterns, the plain number texts and the duration parts.
#include "Helpers/NumberFormatter.h"

#include "Engine/Text/DecimalFormat.h"
#include "Engine/Text/NumberText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {
using Engine::DecimalFormat::Pattern;
using Engine::NumberText::FormatInt;

// The double nearest to 10^n, as a literal "1e<n>" would read.
double PowerOfTen(int n) {
  // Parsing gives the correctly rounded double whatever the locale, a precision std::pow does not
  // promise; the suffix and band thresholds depend on it.
  const std::string text = "1e" + std::to_string(n);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// 10^(3k) for k = 1 .. 82, the factors of the suffixes.
const std::array<double, NumberFormatter::_maxNumber>& SuffixFactors() {
  static const auto factors = [] {
    std::array<double, NumberFormatter::_maxNumber> table{};
    for (int k = 1; k <= NumberFormatter::_maxNumber; ++k)
      table[static_cast<std::size_t>(k - 1)] = PowerOfTen(3 * k);
    return table;
  }();
  return factors;
}

// Tests run from the largest band down, so the first that fits wins. The divisions are integer
// ones and cut off instead of rounding: 12,999,999 reads "12M". Negative amounts pass no test and
// read plain.
std::string MoneyText(std::int64_t num, bool isFullFormat, bool withBillions) {
  if (isFullFormat) return FormatInt(num);
  const std::vector<double>& bands = NumberFormatter::ListBigNumber();
  for (std::size_t i = bands.size(); i-- > 0;) {
    // Has to come before the cast, since converting a double of 2^63 or more to std::int64_t is
    // undefined. 10^18 is the last band that gets through.
    if (bands[i] >= 0x1p63) continue; // above every 64-bit amount
    const auto band = static_cast<std::int64_t>(bands[i]);
    if (num >= band) {
      // The band's index picks the letter, which is written twice: 3,500,000,000,000 lies in band
      // 0 (10^12) and reads "3aa". In the suffix table "aa" stands for 10^15 instead.
      const char letter = NumberFormatter::ALPHABET_STR[i];
      return FormatInt(num / band) + letter + letter;
    }
  }
  if (withBillions && num >= 10'000'000'000) return FormatInt(num / 1'000'000'000) + "B";
  if (num >= 10'000'000) return FormatInt(num / 1'000'000) + "M";
  if (num >= 100'000) return FormatInt(num / 1'000) + "K";
  return FormatInt(num);
}
} // namespace

const std::array<std::string, NumberFormatter::_maxNumber>& NumberFormatter::_suffixes() {
  static const auto suffixes = [] {
    // Four fixed suffixes, then three blocks of 26 starting at 4, 30 and 56, which fill all 82
    // places. These offsets must change together with ALPHABET_STR or _maxNumber.
    std::array<std::string, _maxNumber> table{"K", "M", "B", "T"};
    for (std::size_t i = 0; i < ALPHABET_STR.size(); ++i) {
      table[4 + i] = std::string("a") + ALPHABET_STR[i];
      table[30 + i] = std::string("b") + ALPHABET_STR[i];
      table[56 + i] = std::string("c") + ALPHABET_STR[i];
    }
    return table;
  }();
  return suffixes;
}

const std::vector<double>& NumberFormatter::ListBigNumber() {
  // Built once, at the first call. MoneyText relies on index i here matching letter i of
  // ALPHABET_STR.
  static const auto bands = [] {
    std::vector<double> list;
    for (std::size_t i = 0; i < ALPHABET_STR.size(); ++i)
      list.push_back(PowerOfTen(12 + 3 * static_cast<int>(i)));
    return list;
  }();
  return bands;
}

std::string NumberFormatter::Minify(double num) {
  // Infinity and NaN have no size to give a suffix to: they read plain.
  if (!std::isfinite(num)) return Engine::NumberText::FormatDouble(num);
  const auto& factors = SuffixFactors();
  // Largest factor first, so the quotient stays below 1000 for every suffix but the last.
  for (int k = _maxNumber; k >= 1; --k) {
    const double factor = factors[static_cast<std::size_t>(k - 1)];
    if (factor <= num) return Pattern(num / factor, "0.##") + _suffixes()[static_cast<std::size_t>(k - 1)];
  }
  return Engine::NumberText::FormatDouble(num);
}

double NumberFormatter::Round(double d, int digits) {
  if (digits < 0 || digits > 15)
    throw std::out_of_range("NumberFormatter::Round: digits must be 0 to 15, not " + std::to_string(digits));
  // The logarithm below has no finite value for zero and none at all for negative numbers, so they
  // leave here.
  if (d <= 0 || !std::isfinite(d)) return d;
  // The power of ten just above d, which brings d / scale into the range from 0.1 up to 1. For
  // 12,345 and 3 digits: scale 100,000, quotient 0.12345, times 1000 is 123.45, rounded 123, and
  // the result is 12,300.
  const double scale = std::pow(10.0, std::floor(std::log10(d)) + 1);
  const double power = PowerOfTen(digits);
  return scale * (std::nearbyint(d / scale * power) / power);
}

std::string NumberFormatter::MinifyFormat(double num) {
  // Rounding comes first so that a number can move up to the next suffix: 999,999 becomes
  // 1,000,000 and reads "1M", where Minify alone would give "1000K".
  const double rounded = Round(num, 3);
  return DebugNumberFormat ? DebugNumberFormation(rounded) : Minify(rounded);
}

// A double holds whole numbers exactly only up to 2^53, which does no harm here because three
// significant digits are kept.
std::string NumberFormatter::MinifyFormat(std::int64_t num) { return MinifyFormat(static_cast<double>(num)); }

std::string NumberFormatter::MinifyFormat(float num) { return MinifyFormat(static_cast<double>(num)); }

std::string NumberFormatter::DebugNumberFormation(double num) {
  return Engine::DecimalFormat::Exponent(num, 1, 3);
}

std::string NumberFormatter::FormatMoney(std::int64_t num, bool isFullFormat) {
  return MoneyText(num, isFullFormat, true);
}

// The largest 32-bit amount, 2,147,483,647, reads "2147M"; the B form starts at 10,000,000,000.
std::string NumberFormatter::FormatMoney(std::int32_t num, bool isFullFormat) {
  return MoneyText(num, isFullFormat, false);
}

std::string NumberFormatter::FormatPriceText(int num) {
  return Engine::NumberText::FormatFloat(static_cast<float>(num) - 0.01f);
}

std::string NumberFormatter::ToInvariantCultureString(double num) {
  return Engine::NumberText::FormatDouble(num);
}

std::string NumberFormatter::MinifySuperCashValue(double num) {
  const double whole = std::floor(num);
  // Strictly greater: exactly 1,000,000 still takes the spaced pattern, while 1,000,001 goes to
  // Minify and reads "1M".
  if (whole > 1'000'000) return Minify(whole);
  if (whole >= 1000) return Pattern(whole, "# ##0");
  return Pattern(whole, "##0");
}

std::string NumberFormatter::MinifyIncomeFactor(double num) { return Pattern(num, "0.#"); }

std::string NumberFormatter::FormatTimeString(std::int64_t totalSeconds, bool getFull) {
  const Engine::DurationParts parts = Engine::PartsOf(Engine::DurationFromSeconds(totalSeconds));
  // There are only four units, so 10 means no limit. A unit at zero is left out and uses up no
  // place: 86,707 seconds read "1d 5m " in the short form and "1d 5m 7s " in the full one,
  // trailing space included.
  const int limit = getFull ? 10 : 2;
  std::string text;
  int shown = 0;
  if (parts.days > 0) {
    text += FormatInt(parts.days) + "d ";
    shown = 1;
  }
  if (parts.hours > 0) {
    text += FormatInt(parts.hours) + "h ";
    ++shown;
  }
  if (parts.minutes > 0 && shown < limit) {
    text += FormatInt(parts.minutes) + "m ";
    ++shown;
  }
  if (parts.seconds > 0 && shown < limit) text += FormatInt(parts.seconds) + "s ";
  return text.empty() ? "0s" : text;
}

std::string NumberFormatter::FormatTimeString(double totalSeconds, bool getFull) {
  if (!std::isfinite(totalSeconds)) return "0s";
  const double whole = std::trunc(totalSeconds);
  // Both bounds are checked before the cast, which is undefined outside the 64-bit range. 2^63
  // itself does not fit but -2^63 does, hence >= here and < below.
  if (whole >= 0x1p63) return FormatTimeString(INT64_MAX, getFull);
  if (whole < -0x1p63) return FormatTimeString(INT64_MIN, getFull);
  return FormatTimeString(static_cast<std::int64_t>(whole), getFull);
}

std::string NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(Engine::Duration time) {
  const Engine::DurationParts parts = Engine::PartsOf(time);
  const std::string hours = FormatInt(parts.hours) + "h";
  const std::string minutes = FormatInt(parts.minutes) + "m";
  // The two units are fixed by the largest one present, and a zero is still written: exactly two
  // days read "2d 0h", an empty span "0m 0s".
  if (parts.days >= 1) return FormatInt(parts.days) + "d " + hours;
  if (parts.hours > 0) return hours + " " + minutes;
  return minutes + " " + FormatInt(parts.seconds) + "s";
}

std::string NumberFormatter::ConvertTimeToHoursMinuteSeconds(Engine::Duration time) {
  using Engine::DecimalFormat::Padded;
  const Engine::DurationParts parts = Engine::PartsOf(time);
  // The total and not the hours part, which starts again at 0 with each day: 1 day and 2 hours
  // must give 26, not 2.
  const auto hours = static_cast<std::int64_t>(std::trunc(Engine::TotalHours(time)));
  return Padded(hours, 2) + ":" + Padded(parts.minutes, 2) + ":" + Padded(parts.seconds, 2);
}

std::vector<NumberFormatter::TimeSuffix> NumberFormatter::GetNeededSuffixesOrdered(Engine::Duration timeSpan,
                                                                                   int MaxSuffixCount,
                                                                                   TimeSuffix MaxSuffix) {
  const Engine::DurationParts p = Engine::PartsOf(timeSpan);
  const std::int64_t parts[] = {p.days, p.hours, p.minutes, p.seconds};
  const double totals[] = {Engine::TotalDays(timeSpan), Engine::TotalHours(timeSpan),
                           Engine::TotalMinutes(timeSpan), Engine::TotalSeconds(timeSpan)};
  std::vector<TimeSuffix> units;
  for (int u = 0; u < 4; ++u) {
    const auto unit = static_cast<TimeSuffix>(u);
    // The second test covers a largest unit whose own part is zero: with MaxSuffix h, a span of 1
    // day and 5 minutes has an hours part of 0 but over 24 total hours, so the result is [h, m].
    const bool qualifies = parts[u] > 0 || (unit == MaxSuffix && totals[u] >= 1.0);
    if (qualifies && unit >= MaxSuffix && static_cast<int>(units.size()) < MaxSuffixCount)
      units.push_back(unit);
  }
  // An empty span qualifies no unit; seconds stand in so that there is something to show.
  if (p.seconds == 0 && units.empty()) units.push_back(TimeSuffix::s);
  return units;
}
