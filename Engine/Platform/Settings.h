// The settings file: endpoints, build constants and secret defaults, read from
// JSON (nested objects, dotted keys), each entry overridable by an environment
// variable VEXA_<KEY> ("time_server.url" -> VEXA_TIME_SERVER__URL). A game adds
// sections of its own keys (RegisterSection), read and checked the same way.
#pragma once
#include "Engine/Platform/SettingsKeys.h"

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// A settings file that cannot be read, lacks a key, or holds a value of the
// wrong form; the message names the file or variable and the key. Secret
// values are never part of it.
class SettingsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A value read from the settings: text, a number or a flag.
using SettingValue = std::variant<std::string, double, bool>;

// One key of a game's own settings section.
struct SectionSetting {
  std::string name;          // the key within its section: "speed" is read as "mygame.speed"
  SettingKind kind;          // what the value must look like
  SettingValue defaultValue; // used when the file lacks the key; must fit `kind`
  bool secret = false;       // an error never prints the value
  std::size_t length = 0;    // for LowerHex and PrintableAscii
};

class Settings {
public:
  // Adds a section of a game's own keys to every later Load: each key comes
  // from the file ("mygame": {"speed": 2}) or VEXA_MYGAME__SPEED, else its
  // default, with the engine's checks and error lines. Registering a section
  // again replaces it. Call it before start-up (before the settings load).
  // Throws SettingsError for a section or key name that is not lowercase
  // letters, digits and '_', a section the engine uses, a repeated key, or a
  // default that does not fit its kind.
  static void RegisterSection(std::string section, std::vector<SectionSetting> keys);
  static void UnregisterSection(std::string_view section);

  // Reads `path`, applies the environment overrides and checks every key of
  // `schema`. Keys in the file that the schema lacks are one warning line each.
  static Settings Load(const std::string& path,
                       std::span<const SettingRule> schema = SettingsKeys::All());
  // The file to load: `flagValue` (--settings), else VEXA_SETTINGS, else
  // settings.json in the asset folders (FindAsset).
  static std::string Locate(const std::optional<std::string>& flagValue);
  // "VEXA_" + key in upper case with "." written "__".
  static std::string EnvironmentName(std::string_view key);

  // Typed reads; a key the settings lack, or a value of another kind, throws SettingsError.
  const std::string& GetString(std::string_view key) const;
  double GetDouble(std::string_view key) const;
  int GetInt(std::string_view key) const; // the number must be whole
  bool GetBool(std::string_view key) const;
  bool Has(std::string_view key) const;
  const std::string& SourcePath() const { return m_path; }
  // The keys whose values differ from `other`'s (or that only one of the two has), sorted.
  std::vector<std::string> ChangedKeys(const Settings& other) const;

  // The settings of this run. Current() loads Locate(nullopt) on first use
  // when nothing was installed (and throws SettingsError if that fails).
  // Installing again (a reload) keeps the earlier settings alive, so texts
  // read from them stay valid.
  static void Install(Settings settings);
  static const Settings& Current();

private:
  using Value = SettingValue;
  const Value& Find(std::string_view key) const;

  std::string m_path;
  std::map<std::string, Value, std::less<>> m_values;
};

} // namespace Engine
