// Loading, overriding and checking the settings file, and the games' own sections.
#include "Engine/Platform/Settings.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/AssetLocation.h"
#include "Engine/Platform/FileKind.h"
#include "Engine/Platform/SettingsFile.h"
#include "Engine/Platform/WebAddress.h"
#include "Engine/Text/QuotedInput.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

namespace Engine {
namespace {

// The kind is checked before opening because opening a FIFO could block. A missing file passes
// that check and fails at the open instead.
std::string ReadText(const std::string& path) {
  if (auto wrong = NotARegularFile(path)) throw SettingsError("Settings file \"" + path + "\" " + *wrong);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError("Settings file \"" + path + "\" cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Engine rules carry no secret mark, so the kind decides whether a refused value may be quoted in
// an error. Numbers, flags and web addresses are quoted; these kinds are not.
bool IsSecretKind(SettingKind kind) {
  return kind == SettingKind::Text || kind == SettingKind::LowerHex ||
         kind == SettingKind::PrintableAscii;
}

// What a value of `rule` must be, for error lines.
std::string Expectation(const SettingRule& rule) {
  switch (rule.kind) {
  case SettingKind::Text: return "a string";
  case SettingKind::WebAddress: return "an http or https address with a host";
  case SettingKind::Seconds: return "a number of seconds >= 0";
  case SettingKind::Count: return "a whole number from 1 to 2147483647";
  case SettingKind::ByteCount: return "a whole number of bytes >= 1";
  case SettingKind::Flag: return "true or false";
  case SettingKind::LowerHex: return std::to_string(rule.length) + " lowercase hexadecimal characters";
  case SettingKind::PrintableAscii: return std::to_string(rule.length) + " printable ASCII characters";
  }
  return "a value";
}

// Checks the form of a text only. Plain Text accepts any string, the empty one included.
bool TextFits(const SettingRule& rule, const std::string& text) {
  switch (rule.kind) {
  case SettingKind::WebAddress: return IsWebAddress(text);
  case SettingKind::LowerHex:
    return text.size() == rule.length && std::all_of(text.begin(), text.end(), [](char c) {
             return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
  case SettingKind::PrintableAscii:
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative, below 0x20,
    // or above 0x7e.
    return text.size() == rule.length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
  default: return true;
  }
}

bool NumberFits(const SettingRule& rule, double value) {
  // Parsed text can yield infinity or NaN, so finiteness is tested here and again for Seconds.
  // Whole kinds also refuse 0 and 2.5, while Seconds accepts both.
  const bool whole = std::isfinite(value) && value >= 1 && value == std::floor(value);
  // The limit is 2 to the power 53, up to which a double holds every whole number exactly.
  if (rule.kind == SettingKind::ByteCount) return whole && value <= 9007199254740992.0;
  if (rule.kind == SettingKind::Count) return whole && value <= std::numeric_limits<int>::max();
  return std::isfinite(value) && value >= 0;
}

// The file's value for `rule`, or nothing when its JSON type is wrong.
std::optional<std::variant<std::string, double, bool>> FromFile(const SettingRule& rule, const SettingsFileValue& v) {
  using Kind = SettingsFileValue::Kind;
  // JSON types are not converted: a quoted "5" is no number, and 1 is no flag. FromText is the
  // more lenient reader, as the environment holds only text.
  switch (rule.kind) {
  case SettingKind::Seconds:
  case SettingKind::Count:
  case SettingKind::ByteCount:
    if (v.kind == Kind::Number) return v.number;
    return std::nullopt;
  case SettingKind::Flag:
    if (v.kind == Kind::Bool) return v.flag;
    return std::nullopt;
  default:
    if (v.kind == Kind::String) return v.text;
    return std::nullopt;
  }
}

// The environment text for `rule`, parsed to its type, or nothing.
std::optional<std::variant<std::string, double, bool>> FromText(const SettingRule& rule,
                                                                const std::string& text) {
  switch (rule.kind) {
  case SettingKind::Seconds:
  case SettingKind::Count:
  case SettingKind::ByteCount: {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "1.5s" is refused although from_chars reads 1.5 from it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
  case SettingKind::Flag:
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
  default: return text;
  }
}

// Chooses the check by the type the value holds, not by the rule's kind, so callers must make sure
// first that the two agree. A bool has nothing further to check.
bool Fits(const SettingRule& rule, const std::variant<std::string, double, bool>& value) {
  if (auto* text = std::get_if<std::string>(&value)) return TextFits(rule, *text);
  if (auto* number = std::get_if<double>(&value)) return NumberFits(rule, *number);
  return true;
}

// Empty until Install or the first Current. The function-local static exists from its first use,
// whatever the order in which other statics are set up.
std::unique_ptr<Settings>& Installed() {
  static std::unique_ptr<Settings> settings;
  return settings;
}

struct Section {
  std::string name;
  std::vector<SectionSetting> keys;
  // RegisterSection adds one entry per key, and KeysToRead depends on equal indexes meaning the
  // same key.
  std::vector<std::string> fullKeys; // "section.key", in the order of `keys`
};

std::vector<Section>& Sections() {
  static std::vector<Section> sections;
  return sections;
}

// One key to read: its rule, whether it is secret, and a default for a game's key.
struct CheckedKey {
  SettingRule rule;
  bool secret = false;
  // Points into Sections(), so the list must not outlive a change of the registered sections. Null
  // for the engine's keys, which makes them required.
  const SettingValue* fallback = nullptr;
};

// Puts the engine's schema and the registered sections into one list, so Load treats both alike. A
// section registered after a Load is missing from those settings until the next Load.
std::vector<CheckedKey> KeysToRead(std::span<const SettingRule> schema) {
  std::vector<CheckedKey> keys;
  for (const SettingRule& rule : schema) keys.push_back({rule, IsSecretKind(rule.kind), nullptr});
  for (const Section& section : Sections())
    for (std::size_t i = 0; i < section.keys.size(); ++i) {
      const SectionSetting& key = section.keys[i];
      keys.push_back({{section.fullKeys[i], key.kind, key.length}, key.secret, &key.defaultValue});
    }
  return keys;
}

// A dot is refused because it separates section from key. Capitals are refused because
// EnvironmentName would give "Speed" and "speed" the same variable.
bool IsPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

bool HoldsKindsType(const SectionSetting& key) {
  switch (key.kind) {
  case SettingKind::Seconds:
  case SettingKind::Count:
  case SettingKind::ByteCount: return std::holds_alternative<double>(key.defaultValue);
  case SettingKind::Flag: return std::holds_alternative<bool>(key.defaultValue);
  default: return std::holds_alternative<std::string>(key.defaultValue);
  }
}

} // namespace

// The dot becomes two underscores to stay apart from the single ones inside names:
// "net.retry_count" gives VEXA_NET__RETRY_COUNT.
std::string Settings::EnvironmentName(std::string_view key) {
  std::string name = "VEXA_";
  for (char c : key) {
    if (c == '.') name += "__";
    else name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

// Everything is checked on a local Section first, so a throw leaves the registered sections,
// including an earlier one of the same name, unchanged.
void Settings::RegisterSection(std::string section, std::vector<SectionSetting> keys) {
  const std::string where = "Settings section " + QuotedInput(section) + ": ";
  if (!IsPlainName(section))
    throw SettingsError(where + "a section name is lowercase letters, digits and '_'");
  for (const SettingRule& rule : SettingsKeys::All())
    if (rule.key.substr(0, rule.key.find('.')) == section)
      throw SettingsError(where + "the engine's settings use this section");
  Section added{section, std::move(keys), {}};
  for (const SectionSetting& key : added.keys) {
    const std::string full = section + "." + key.name;
    if (!IsPlainName(key.name))
      throw SettingsError(where + "key " + QuotedInput(key.name) + " is not lowercase letters, digits and '_'");
    // fullKeys holds only the keys already passed in this loop, so a match means a repeated name.
    if (std::find(added.fullKeys.begin(), added.fullKeys.end(), full) != added.fullKeys.end())
      throw SettingsError(where + "key " + key.name + " is given twice");
    const SettingRule rule{full, key.kind, key.length};
    // The type test must come first, because Fits goes by the held type and would measure a number
    // given for a text kind as a number.
    if (!HoldsKindsType(key) || !Fits(rule, key.defaultValue))
      throw SettingsError(where + "the default of " + key.name + " must be " + Expectation(rule));
    added.fullKeys.push_back(full);
  }
  // Registering a name again replaces the old section rather than merging the keys.
  UnregisterSection(section);
  Sections().push_back(std::move(added));
}

void Settings::UnregisterSection(std::string_view section) {
  auto& sections = Sections();
  std::erase_if(sections, [&](const Section& s) { return s.name == section; });
}

// For each key the environment wins over the file, and the file over a game's default. The file is
// read in any case, so it must exist even when variables supply every value.
Settings Settings::Load(const std::string& path, std::span<const SettingRule> schema) {
  const std::vector<CheckedKey> keys = KeysToRead(schema);
  std::vector<SettingRule> rules;
  for (const CheckedKey& key : keys) rules.push_back(key.rule);
  const SettingsFileEntries entries = ReadSettingsEntries(path, ReadText(path), rules);

  Settings settings;
  settings.m_path = path;
  const std::string where = "Settings file \"" + path + "\": ";
  for (const CheckedKey& checked : keys) {
    const SettingRule& rule = checked.rule;
    const std::string key(rule.key);
    const std::string variable = EnvironmentName(rule.key);
    std::optional<Value> value;
    // A variable that is set but empty still overrides the file: it is an empty string for a Text
    // key and an error for a number.
    if (const char* text = std::getenv(variable.c_str())) {
      value = FromText(rule, text);
      // The message leaves out the text of a secret key, so it does not end up in logs or on a
      // terminal.
      if (!value || !Fits(rule, *value))
        throw SettingsError(variable + " must be " + Expectation(rule) +
                            (checked.secret ? "" : ", got " + QuotedInput(text)));
    } else {
      auto found = entries.find(key);
      // Only a missing key takes the default; one present with a wrong value is an error below.
      // The default needs no check here, since RegisterSection made it.
      if (found == entries.end() && checked.fallback) {
        settings.m_values.emplace(key, *checked.fallback);
        continue;
      }
      if (found == entries.end()) throw SettingsError(where + "missing key " + key);
      value = FromFile(rule, found->second);
      if (!value || !Fits(rule, *value))
        throw SettingsError(where + key + " must be " + Expectation(rule));
    }
    settings.m_values.emplace(key, std::move(*value));
  }
  // Unknown keys only warn, so a file may hold sections that this program has not registered. Keys
  // set by a variable are in m_values too and cause no warning.
  for (const auto& [key, node] : entries)
    if (!settings.m_values.count(key)) Log::Warning(where + "unknown key " + QuotedInput(key) + " (ignored)");
  return settings;
}

// An empty flag or variable counts as not given, and the search goes on to the next source.
std::string Settings::Locate(const std::optional<std::string>& flagValue) {
  if (flagValue && !flagValue->empty()) return *flagValue;
  if (const char* env = std::getenv("VEXA_SETTINGS"); env && *env) return env;
  return FindAsset("settings.json");
}

const Settings::Value& Settings::Find(std::string_view key) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) throw SettingsError("No setting " + std::string(key));
  return it->second;
}

// The reference points into this object and lasts only as long as it does; Install keeps replaced
// settings alive for that reason.
const std::string& Settings::GetString(std::string_view key) const {
  if (auto* text = std::get_if<std::string>(&Find(key))) return *text;
  throw SettingsError("Setting " + std::string(key) + " is not a string");
}

double Settings::GetDouble(std::string_view key) const {
  if (auto* number = std::get_if<double>(&Find(key))) return *number;
  throw SettingsError("Setting " + std::string(key) + " is not a number");
}

int Settings::GetInt(std::string_view key) const {
  const double value = GetDouble(key);
  // The range is tested before the cast, as converting a double outside int's range is undefined.
  // NaN differs from itself and so fails the first test; 30.0 gives 30 and 2.5 throws.
  if (value != std::floor(value) || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max())
    throw SettingsError("Setting " + std::string(key) + " is not a whole number");
  return static_cast<int>(value);
}

bool Settings::GetBool(std::string_view key) const {
  if (auto* flag = std::get_if<bool>(&Find(key))) return *flag;
  throw SettingsError("Setting " + std::string(key) + " is not true or false");
}

bool Settings::Has(std::string_view key) const { return m_values.find(key) != m_values.end(); }

// The first loop finds keys that differ or exist only here, the second those only in other. With
// {a:1, b:2} against {a:1, b:3, c:4} the result is b, c.
std::vector<std::string> Settings::ChangedKeys(const Settings& other) const {
  std::vector<std::string> changed;
  for (const auto& [key, value] : m_values) {
    auto it = other.m_values.find(key);
    if (it == other.m_values.end() || it->second != value) changed.push_back(key);
  }
  for (const auto& [key, value] : other.m_values)
    if (!m_values.count(key)) changed.push_back(key);
  std::sort(changed.begin(), changed.end());
  return changed;
}

void Settings::Install(Settings settings) {
  // Settings replaced while the game runs (a reload) stay alive: a caller may
  // still hold a reference to one of their texts.
  static std::vector<std::unique_ptr<Settings>> replaced;
  // Moves the pointer, not the object, so the old settings keep their address and references into
  // them stay valid. Each reload adds one entry that is kept until the program ends.
  if (Installed()) replaced.push_back(std::move(Installed()));
  Installed() = std::make_unique<Settings>(std::move(settings));
}

const Settings& Settings::Current() {
  auto& installed = Installed();
  // Without an earlier Install, the first call loads the default location and may throw. The slot
  // then stays empty, so the next call tries again.
  if (!installed) installed = std::make_unique<Settings>(Load(Locate(std::nullopt)));
  return *installed;
}

} // namespace Engine
