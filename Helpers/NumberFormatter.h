// Short display texts of numbers and durations: amounts with a unit suffix
// (1500 reads "1.5K"), a coarser money form, price texts, and duration texts
// in days, hours, minutes and seconds or as hh:mm:ss. Every text is in the
// invariant form (a dot as the decimal separator, no group separators).
#pragma once
#include "Engine/Json/Json.h"
#include "Engine/Time/Duration.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NumberFormatter {
public:
  static constexpr std::string_view ALPHABET_STR = "abcdefghijklmnopqrstuvwxyz";
  // The number of unit suffixes; the suffix at index k - 1 stands for 10^(3k).
  static constexpr int _maxNumber = 82;
  // When set, MinifyFormat writes numbers in scientific notation instead.
  static inline bool DebugNumberFormat = false;

  // Units of duration texts; larger units have smaller values.
  enum class TimeSuffix : int { d = 0, h = 1, m = 2, s = 3 };

  // K, M, B, T, then aa..az, ba..bz, ca..cz (aa = 10^15, cz = 10^246).
  static const std::array<std::string, _maxNumber>& _suffixes();
  // 10^12, 10^15, ..., 10^87: the bands of the money form (aa, bb, cc, ...).
  static const std::vector<double>& ListBigNumber();

  // The largest suffix whose factor is at most `num`, with the quotient
  // shown as "0.##" (1,234,567 reads "1.23M"); below 1000, and for every
  // negative number, the plain number.
  static std::string Minify(double num);
  // `d` rounded to `digits` (0 to 15) significant digits, exact halves to
  // even; zero and negative numbers come back unchanged. Throws
  // std::out_of_range for other digit counts.
  static double Round(double d, int digits);
  // Minify (or DebugNumberFormation) of Round(num, 3).
  static std::string MinifyFormat(double num);
  static std::string MinifyFormat(std::int64_t num);
  static std::string MinifyFormat(int num) { return MinifyFormat(std::int64_t{num}); }
  static std::string MinifyFormat(float num);
  // Scientific notation, one decimal and three or more exponent digits:
  // 12345 reads "1.2E+004".
  static std::string DebugNumberFormation(double num);

  // The whole number when `isFullFormat` or below 100,000 (and for negative
  // amounts); else truncated to K (up to 9999K), M (up to 9999M), B (10B to
  // 999B, 64-bit form only) and then aa (10^12), bb (10^15), cc (10^18).
  static std::string FormatMoney(std::int64_t num, bool isFullFormat);
  static std::string FormatMoney(std::int32_t num, bool isFullFormat);
  // The 32-bit float num - 0.01, plain: 5 reads "4.99".
  static std::string FormatPriceText(int num);
  // `num` plain (15 significant digits).
  static std::string ToInvariantCultureString(double num);
  // The whole part of `num`: Minify above 1,000,000, "# ##0" from 1000
  // ("1 234", "1000 000"), "##0" below.
  static std::string MinifySuperCashValue(double num);
  // At most one decimal, "0.#": 1.25 reads "1.3", 2.0 reads "2".
  static std::string MinifyIncomeFactor(double num);

  static std::int64_t SecondsToMinutes(std::int64_t seconds) { return seconds / 60; }
  static std::int64_t SecondsToHours(std::int64_t seconds) { return seconds / 3600; }
  static bool InRange(int value, int minimum, int maximum) { return minimum <= value && value <= maximum; }

  // Days, hours, then (up to two units in the short form, ten in the full
  // one) minutes and seconds, each as "<n><unit> ": 3725 reads "1h 2m " in the
  // short form; "0s" when nothing is shown. Seconds beyond the range of
  // durations are held to it; a double that is not finite reads "0s".
  static std::string FormatTimeString(std::int64_t totalSeconds, bool getFull);
  static std::string FormatTimeString(int totalSeconds, bool getFull) {
    return FormatTimeString(std::int64_t{totalSeconds}, getFull);
  }
  static std::string FormatTimeString(double totalSeconds, bool getFull);
  // Two units: "2d 5h", "5h 3m" or "3m 2s".
  static std::string ConvertTimeToDayHoursMinuteSeconds(Engine::Duration time);
  // Whole hours of the span, then its minutes and seconds parts, each at
  // least two digits: "26:05:03".
  static std::string ConvertTimeToHoursMinuteSeconds(Engine::Duration time);
  // The units a duration text should show: those with a part above zero
  // (and `MaxSuffix` also when the span fills it only through larger units),
  // none larger than `MaxSuffix`, at most `MaxSuffixCount`; [s] when none.
  static std::vector<TimeSuffix> GetNeededSuffixesOrdered(Engine::Duration timeSpan, int MaxSuffixCount,
                                                          TimeSuffix MaxSuffix);

  // `obj` as compact JSON text.
  template <Engine::JsonSerializable T> static std::string JsonSerialize(const T& obj) {
    return Engine::Json::ToJson(obj);
  }
};
