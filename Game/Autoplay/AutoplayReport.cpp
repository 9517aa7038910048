// Report texts: fixed layouts, times with two decimals.
#include "Game/Autoplay/AutoplayReport.h"

#include <cmath>
#include <cstdio>

namespace Vexa {

namespace {
// Builds the report texts by appending to strings, as lines for people or as one JSON object. Both
// forms share the helpers for seconds and centimetres, and show a reason for a loss and a margin
// only for a win that has one. Losses are counted as the results that weren't won.
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

// Rounds, since a margin summed in float steps may end just under 0.15 and would be cut to 14.
int Centimetres(float metres) { return static_cast<int>(std::lround(metres * 100)); }

// Escapes the characters JSON strings may not hold as they are.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  // Bytes above 0x7f pass through as they are; the unsigned comparison keeps them from looking
  // like control characters where char is signed.
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (static_cast<unsigned char>(c) < 0x20) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
      out += esc;
    } else out += c;
  }
  return out + "\"";
}
} // namespace

std::string FormatLevelLine(const LevelResult& r) {
  const std::string head = "level " + std::to_string(r.level) + ": ";
  if (r.won)
    return head + "won with " + std::to_string(r.lines) + (r.lines == 1 ? " line" : " lines") +
           (r.margin > 0 ? ", aim error " + std::to_string(Centimetres(r.margin)) + " cm" : "");
  return head + "lost (" + r.reason + ")";
}

std::string FormatSummary(const std::vector<LevelResult>& results) {
  int won = 0;
  for (const auto& r : results) won += r.won ? 1 : 0;
  return std::to_string(won) + " won, " + std::to_string(static_cast<int>(results.size()) - won) + " lost";
}

std::string FormatJson(const std::vector<LevelResult>& results) {
  std::string out = "{\"levels\": [";
  int won = 0;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const LevelResult& r = results[i];
    won += r.won ? 1 : 0;
    if (i) out += ", ";
    out += "{\"level\": " + std::to_string(r.level) + ", \"result\": \"" + (r.won ? "won" : "lost") + "\"";
    if (!r.won) out += ", \"reason\": " + Quoted(r.reason);
    out += ", \"lines\": " + std::to_string(r.lines);
    // The key is absent, not zero, when no margin was measured, so a reader must treat it as
    // optional.
    if (r.won && r.margin > 0) out += ", \"aim_error_cm\": " + std::to_string(Centimetres(r.margin));
    out += ", \"time_s\": " + Seconds(r.timeS) + "}";
  }
  out += "], \"won\": " + std::to_string(won) + ", \"lost\": " + std::to_string(static_cast<int>(results.size()) - won) + "}";
  return out;
}

} // namespace Vexa
