// Reading the settings file into flat entries ("time_server.url" -> value)
// without recursion: nesting deeper than the JSON reader's limit, text that
// is not JSON and numbers beyond the double range are each one SettingsError
// naming the file, the place (line and column, never a token of the file,
// which may be a secret) and, where known, the key.
#pragma once
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

struct SettingRule;

struct SettingsFileValue {
  enum class Kind { String, Number, Bool, Other }; // Other: null, an array or an object
  Kind kind = Kind::Other;
  std::string text;
  double number = 0;
  bool flag = false;
};

using SettingsFileEntries = std::map<std::string, SettingsFileValue, std::less<>>;

// The entries of the JSON object in `text` read from `path`; `schema` says
// which keys may be named in an error. Throws SettingsError.
SettingsFileEntries ReadSettingsEntries(const std::string& path, std::string_view text,
                                        std::span<const SettingRule> schema);

} // namespace Engine
