// A SAX reader over the settings text that keeps only the path of the
// objects it is in, so depth costs no stack and each key is built once.
#include "Engine/Platform/SettingsFile.h"

#include "Engine/Json/JsonDocument.h"
#include "Engine/Platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <vector>

namespace Engine {
namespace {
using Json = nlohmann::json;

class FlatReader {
public:
  explicit FlatReader(SettingsFileEntries& out) : m_out(out) {}

  bool null() { return Scalar({}); }
  bool boolean(bool value) { return Scalar({SettingsFileValue::Kind::Bool, {}, 0, value}); }
  bool number_integer(Json::number_integer_t value) { return Number(static_cast<double>(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return Number(static_cast<double>(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return Number(value); }
  bool string(std::string& value) { return Scalar({SettingsFileValue::Kind::String, std::move(value), 0, false}); }
  bool binary(Json::binary_t&) { return Scalar({}); }

  bool start_object(std::size_t) {
    if (!Deeper()) return false;
    if (m_skipping > 0) return ++m_skipping, true;
    m_levels.push_back({CurrentKey(), {}}); // "" at the top
    return true;
  }
  bool key(std::string& name) {
    if (m_skipping == 0 && !m_levels.empty()) m_levels.back().key = std::move(name);
    return true;
  }
  bool end_object() {
    --m_depth;
    if (m_skipping > 0) return --m_skipping, true;
    if (!m_levels.empty()) m_levels.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    if (!Deeper()) return false;
    if (m_skipping > 0) return ++m_skipping, true;
    if (m_levels.empty()) return m_notObject = true, false;
    m_out[CurrentKey()] = {};
    m_skipping = 1;
    return true;
  }
  bool end_array() {
    --m_depth;
    --m_skipping;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    m_errorAt = position;
    m_numberOutOfRange = e.id == 406;
    return false;
  }

  bool NotObject() const { return m_notObject; }
  bool TooDeep() const { return m_tooDeep; }
  std::optional<std::size_t> ErrorAt() const { return m_errorAt; }
  bool NumberOutOfRange() const { return m_numberOutOfRange; }
  // The key whose value was being read, or an empty text at the top.
  std::string CurrentKey() const {
    if (m_levels.empty()) return {};
    const Level& level = m_levels.back();
    return level.prefix.empty() ? level.key : level.prefix + "." + level.key;
  }

private:
  struct Level {
    std::string prefix; // the key path of this object
    std::string key;    // the member being read
  };

  bool Deeper() {
    if (++m_depth <= JsonDocument::MaxDepth) return true;
    m_tooDeep = true;
    return false;
  }
  bool Number(double value) { return Scalar({SettingsFileValue::Kind::Number, {}, value, false}); }
  bool Scalar(SettingsFileValue value) {
    if (m_skipping > 0) return true;
    if (m_levels.empty()) return m_notObject = true, false;
    m_out[CurrentKey()] = std::move(value);
    return true;
  }

  SettingsFileEntries& m_out;
  std::vector<Level> m_levels;
  int m_depth = 0;
  int m_skipping = 0; // > 0 inside an array value (its contents are not entries)
  bool m_notObject = false;
  bool m_tooDeep = false;
  bool m_numberOutOfRange = false;
  std::optional<std::size_t> m_errorAt;
};

// "line L, column C" of the character before `position` (characters read).
std::string Place(std::string_view text, std::size_t position) {
  position = std::min(position, text.size());
  const std::size_t before = position > 0 ? position - 1 : 0;
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + before, '\n'));
  const std::size_t lineStart = text.rfind('\n', before == 0 ? 0 : before - 1);
  const std::size_t column = before - (lineStart == std::string_view::npos || before == 0 ? 0 : lineStart + 1) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The key named in an error: a key of the schema or one of its objects (a
// key the file misspells could be part of a secret, so it is not shown).
std::string KnownKey(const std::string& key, std::span<const SettingRule> schema) {
  if (key.empty()) return {};
  for (const SettingRule& rule : schema)
    if (rule.key == key || (rule.key.size() > key.size() && rule.key.starts_with(key) && rule.key[key.size()] == '.'))
      return key;
  return {};
}
} // namespace

SettingsFileEntries ReadSettingsEntries(const std::string& path, std::string_view text,
                                        std::span<const SettingRule> schema) {
  SettingsFileEntries entries;
  FlatReader reader(entries);
  const bool read = Json::sax_parse(text, &reader);
  const std::string file = "Settings file \"" + path + "\"";
  if (reader.NotObject()) throw SettingsError(file + " is not a JSON object");
  const std::string key = KnownKey(reader.CurrentKey(), schema);
  if (reader.TooDeep())
    throw SettingsError(file + " nests objects and arrays deeper than " + std::to_string(JsonDocument::MaxDepth) +
                        " levels" + (key.empty() ? "" : " under " + key));
  if (!read || reader.ErrorAt()) {
    const std::string place = Place(text, reader.ErrorAt().value_or(text.size()));
    if (reader.NumberOutOfRange())
      throw SettingsError(file + ": " + (key.empty() ? "a number" : key + " holds a number") +
                          " beyond the double range (" + place + ")");
    throw SettingsError(file + " is not valid JSON: syntax error at " + place +
                        (key.empty() ? "" : " in or after the value of " + key));
  }
  return entries;
}

} // namespace Engine
