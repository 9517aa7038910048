// Which log lines are shown: a level for every line and per-category
// overrides, written "warning" or "warning,EventController=info,Audio=off"
// (--log-level, VEXA_LOG__LEVEL). The levels, lowest first: info (every
// line), warning (warnings and errors), error (errors, asserts and
// exceptions), off. A line's category is the word its text starts with
// (letters, digits, '_'), when a ':' or a space or the end follows it:
// "EventController Awake" and "DataController: ..." are EventController and
// DataController lines.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Off };
enum class LogType;

struct LogLevels {
  LogLevel level = LogLevel::Info;
  std::vector<std::pair<std::string, LogLevel>> categories; // later entries win
  bool given = false; // set by a flag or variable (the autoplay workers then keep it)

  // Throws std::invalid_argument naming the part that is not a level or
  // "Category=level".
  static LogLevels Parse(std::string_view spec);
  bool Shows(LogType type, std::string_view category) const;
};

// The category of a line's text (empty when it has none).
std::string_view LogCategoryOf(std::string_view text);

} // namespace Engine
