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

// The lowest kind of line shown.
enum class LogLevel {
  Info,    // "info": every line
  Warning, // "warning": warnings and above
  Error,   // "error": errors, asserts and exceptions
  Off,     // "off": nothing
};
enum class LogType;

// What Log::SetLevels takes; the default shows every line.
struct LogLevels {
  LogLevel level = LogLevel::Info; // for lines of every category not listed below
  std::vector<std::pair<std::string, LogLevel>> categories; // later entries win
  bool given = false; // set by a flag or variable (the autoplay workers then keep it)

  // Reads "warning" or "warning,EventController=info,Audio=off": comma
  // separated, a bare level for every line, Category=level for one
  // category (case matters in both). Throws std::invalid_argument naming
  // the part that is not a level or "Category=level" (or for an empty text).
  static LogLevels Parse(std::string_view spec);
  // Whether a line of kind `type` and `category` (LogCategoryOf its text)
  // passes: the category's level when listed, else `level`.
  bool Shows(LogType type, std::string_view category) const;
};

// The category of a line's text (empty when it has none).
std::string_view LogCategoryOf(std::string_view text);

} // namespace Engine
