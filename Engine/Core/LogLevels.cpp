// Parsing the level text and deciding which lines pass it.
#include "Engine/Core/LogLevels.h"

#include "Engine/Core/Log.h"

#include <stdexcept>

namespace Engine {
namespace {
// Parse turns a text such as "warning,Http=info" into a general level and levels per category, and
// Shows tests a line's kind against them. LogCategoryOf takes the category from the start of the
// line's text. Level and category names are matched case-sensitively.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

LogLevel LevelNamed(std::string_view name, std::string_view part) {
  if (name == "info") return LogLevel::Info;
  if (name == "warning") return LogLevel::Warning;
  if (name == "error") return LogLevel::Error;
  if (name == "off") return LogLevel::Off;
  throw std::invalid_argument("\"" + std::string(part) + "\" is not info, warning, error, off or Category=level");
}

// Assert and Exception lines count as Error, so a threshold of error lets them through.
LogLevel LevelOf(LogType type) {
  switch (type) {
  case LogType::Log: return LogLevel::Info;
  case LogType::Warning: return LogLevel::Warning;
  default: return LogLevel::Error;
  }
}
} // namespace

LogLevels LogLevels::Parse(std::string_view spec) {
  LogLevels levels;
  levels.given = true;
  if (spec.empty()) throw std::invalid_argument("an empty level");
  std::size_t start = 0;
  // With <= a trailing comma still yields a last part: "info," has size 5 and start becomes 5, so
  // the part is empty and LevelNamed throws.
  while (start <= spec.size()) {
    const std::size_t comma = spec.find(',', start);
    const std::string_view part = spec.substr(start, comma == std::string_view::npos ? spec.npos : comma - start);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
      levels.level = LevelNamed(part, part);
    } else {
      const std::string_view category = part.substr(0, equals);
      if (category.empty() || category.find_first_not_of(
                                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != category.npos)
        throw std::invalid_argument("\"" + std::string(part) + "\" does not name a category");
      levels.categories.emplace_back(std::string(category), LevelNamed(part.substr(equals + 1), part));
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return levels;
}

bool LogLevels::Shows(LogType type, std::string_view category) const {
  // A matching category replaces the general level, whether stricter or looser. The loop does not
  // stop at a match, so in "Http=error,Http=info" the later entry wins.
  LogLevel threshold = level;
  if (!categories.empty() && !category.empty())
    for (const auto& [name, categoryLevel] : categories)
      if (name == category) threshold = categoryLevel;
  return threshold != LogLevel::Off && LevelOf(type) >= threshold;
}

std::string_view LogCategoryOf(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && IsWordChar(text[end])) ++end;
  // "Http: done" gives "Http", but "Http/2 up" gives an empty category and falls to the general
  // level.
  if (end == 0 || (end < text.size() && text[end] != ':' && text[end] != ' ')) return {};
  // The view points into the caller's text and is valid only as long as that is.
  return text.substr(0, end);
}

} // namespace Engine
