// The settings file: the shipped file is complete and well formed, entries
// are overridden from the environment with their own type, and a file or a
// variable that does not fit (fuzzed ones included) is one clear error that
// shows no secret.
#include "Engine/Core/Log.h"
#include "Engine/Platform/Settings.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace Engine;
using VexaTest::ScopedEnv;
namespace fs = std::filesystem;

namespace {
std::string ShippedFile() { return VexaTest::SourceDir() + "/assets/settings.json"; }

// Parses the file anew on each call, so a test can edit its copy without affecting the next case.
nlohmann::json Shipped() {
  std::ifstream in(ShippedFile());
  return nlohmann::json::parse(in);
}

// Takes raw text rather than a JSON value, so that tests can also write files that are not valid
// JSON. The counter keeps the paths apart within the process.
std::string WriteSettings(const std::string& text) {
  static int n = 0;
  const auto path = fs::path(VexaTest::MakeTempDir("settings")) / ("s" + std::to_string(++n) + ".json");
  std::ofstream(path) << text;
  return path.string();
}

// Returns the message of a failed load. A load that succeeds gives no message, which fails the
// searches for expected text.
std::string ErrorOf(const std::string& path) {
  try {
    Settings::Load(path);
  } catch (const SettingsError& e) {
    return e.what();
  }
  return "";
}
} // namespace

TEST(Settings, ShippedFileHasEveryKeyAndNothingElse) {
  ScopedLogCapture capture;
  const Settings s = Settings::Load(ShippedFile());
  // An unknown key would log a warning, so a silent load proves the "nothing else" half of the
  // test's name. The loop over the rules proves the other half.
  EXPECT_TRUE(capture->Lines().empty());
  for (const auto& rule : SettingsKeys::All()) EXPECT_TRUE(s.Has(rule.key)) << rule.key;
  EXPECT_EQ(s.GetInt(SettingsKeys::HttpTimeout), 30);
  EXPECT_EQ(s.GetString(SettingsKeys::CheatAccessCode), "wok581730");
  EXPECT_TRUE(s.GetBool(SettingsKeys::CheatEnabled));
  const struct {
    std::string_view key;
    std::string_view path;
  } endpoints[] = {{SettingsKeys::TimeServerUrl, "/helper/get_time_utc"},
                   {SettingsKeys::LocationUrl, "/json/"},
                   {SettingsKeys::LocationCountryUrl, "/helper/get_country"}};
  for (const auto& e : endpoints) {
    const std::string& url = s.GetString(e.key);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_TRUE(url.ends_with(e.path)) << url;
  }
}

TEST(Settings, EnvironmentOverridesEachEntryWithItsType) {
  // Names are upper-cased behind VEXA_, and a dot becomes two underscores. Single underscores
  // stay, so time_server.url keeps its section and key distinguishable.
  EXPECT_EQ(Settings::EnvironmentName("time_server.url"), "VEXA_TIME_SERVER__URL");
  EXPECT_EQ(Settings::EnvironmentName("sdk.app_events.init_delay_s"), "VEXA_SDK__APP_EVENTS__INIT_DELAY_S");

  ScopedEnv url("VEXA_TIME_SERVER__URL", "http://127.0.0.1:45123/helper/get_time_utc");
  ScopedEnv timeout("VEXA_HTTP__TIMEOUT_S", "0.3");
  ScopedEnv cheat("VEXA_CHEAT__ENABLED", "false");
  ScopedEnv fails("VEXA_SDK__TRACKER__INIT_FAILS", "1");
  ScopedEnv code("VEXA_CHEAT__ACCESS_CODE", "");
  const Settings s = Settings::Load(ShippedFile());
  EXPECT_EQ(s.GetString(SettingsKeys::TimeServerUrl), "http://127.0.0.1:45123/helper/get_time_utc");
  EXPECT_DOUBLE_EQ(s.GetDouble(SettingsKeys::HttpTimeout), 0.3);
  // GetInt accepts the shipped 30 but must throw for 0.3 instead of rounding it, even though both
  // are valid values for this key.
  EXPECT_THROW(s.GetInt(SettingsKeys::HttpTimeout), SettingsError);
  EXPECT_FALSE(s.GetBool(SettingsKeys::CheatEnabled));
  EXPECT_TRUE(s.GetBool(SettingsKeys::TrackerInitFails));
  EXPECT_EQ(s.GetString(SettingsKeys::CheatAccessCode), "");
  // Reading a key as the wrong type throws just as an unknown key does; no conversion or fallback
  // value is returned.
  EXPECT_THROW(s.GetBool(SettingsKeys::TimeServerUrl), SettingsError);
  EXPECT_THROW(s.GetString("no.such.key"), SettingsError);
}

// Each broken file names the file and the key; secret values never appear.
TEST(Settings, FilesThatDoNotFitAreOneClearError) {
  // The edits capture nothing, so the lambdas convert to plain function pointers and the table
  // needs no std::function.
  const struct {
    const char* name;
    void (*edit)(nlohmann::json&);
    const char* expected;
  } cases[] = {
      {"missing key", [](nlohmann::json& j) { j["sheets"].erase("example_url"); },
       "missing key sheets.example_url"},
      {"wrong JSON type", [](nlohmann::json& j) { j["http"]["timeout_s"] = "30"; },
       "http.timeout_s must be a number of seconds >= 0"},
      {"negative seconds", [](nlohmann::json& j) { j["sdk"]["tracker"]["init_delay_s"] = -1; },
       "sdk.tracker.init_delay_s must be"},
      {"not http", [](nlohmann::json& j) { j["location"]["url"] = "ftp://geo.example/json/"; },
       "location.url must be an http or https address"},
      {"no host", [](nlohmann::json& j) { j["consent"]["privacy_policy_url"] = "https:///privacy"; },
       "consent.privacy_policy_url must be"},
      {"upper-case hex", [](nlohmann::json& j) { j["secure_prefs"]["salt"] = "60CF57F9027F238E"; },
       "secure_prefs.salt must be 16 lowercase hexadecimal characters"},
      {"short key", [](nlohmann::json& j) { j["editor_prefs"]["cipher_key"] = "short"; },
       "editor_prefs.cipher_key must be 32 printable ASCII characters"},
      {"flag as text", [](nlohmann::json& j) { j["cheat"]["enabled"] = "yes"; },
       "cheat.enabled must be true or false"},
  };
  for (const auto& c : cases) {
    // Starting from a fresh copy leaves exactly one fault in each file, so the message can only be
    // about that edit.
    auto json = Shipped();
    c.edit(json);
    const auto path = WriteSettings(json.dump());
    const std::string error = ErrorOf(path);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
  }
  // These three fail before any key is looked at: text that ends too early, valid JSON whose top
  // level is an array, and a path that cannot be opened.
  EXPECT_NE(ErrorOf(WriteSettings("{\"http\": {")).find("is not valid JSON"), std::string::npos);
  EXPECT_NE(ErrorOf(WriteSettings("[1, 2]")).find("is not a JSON object"), std::string::npos);
  EXPECT_NE(ErrorOf("/nonexistent/settings.json").find("cannot be read"), std::string::npos);

  auto json = Shipped();
  json["secure_prefs"]["key_pass_phrase"] = "TOPSECRETVALUE";
  const std::string error = ErrorOf(WriteSettings(json.dump()));
  // The message has to stay useful without the value, so the key must be named while its text is
  // absent.
  EXPECT_NE(error.find("secure_prefs.key_pass_phrase"), std::string::npos);
  EXPECT_EQ(error.find("TOPSECRETVALUE"), std::string::npos) << error;
}

TEST(Settings, VariablesThatDoNotFitNameTheVariable) {
  {
    // Each variable lives in its own block, because one left set would still spoil the load of the
    // following case.
    ScopedEnv bad("VEXA_HTTP__TIMEOUT_S", "thirty");
    const std::string error = ErrorOf(ShippedFile());
    EXPECT_NE(error.find("VEXA_HTTP__TIMEOUT_S must be a number of seconds >= 0, got \"thirty\""),
              std::string::npos)
        << error;
  }
  {
    ScopedEnv bad("VEXA_CHEAT__ENABLED", "yes");
    EXPECT_NE(ErrorOf(ShippedFile()).find("VEXA_CHEAT__ENABLED must be true or false"), std::string::npos);
  }
  {
    // The counterpart of the timeout case above: for a secret key the rejected text is left out,
    // and the variable's name is all that identifies it.
    ScopedEnv secret("VEXA_SECURE_PREFS__SALT", "SECRET-NOT-HEX");
    const std::string error = ErrorOf(ShippedFile());
    EXPECT_NE(error.find("VEXA_SECURE_PREFS__SALT must be"), std::string::npos);
    EXPECT_EQ(error.find("SECRET-NOT-HEX"), std::string::npos) << error;
  }
}

TEST(Settings, UnknownKeysAreOneWarningEach) {
  auto json = Shipped();
  json["time_server"]["urll"] = "typo";
  // The whole section is unknown here, yet the warning names the entry inside it, extra.a, rather
  // than extra.
  json["extra"] = {{"a", 1}};
  ScopedLogCapture capture;
  // Unknown keys do not stop the load. A SettingsError here would escape and fail the test.
  Settings::Load(WriteSettings(json.dump()));
  const auto warnings = capture->Texts(LogType::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  // The JSON library keeps object keys sorted, so extra comes before time_server although it was
  // added second.
  EXPECT_NE(warnings[0].find("unknown key \"extra.a\" (ignored)"), std::string::npos);
  EXPECT_NE(warnings[1].find("unknown key \"time_server.urll\""), std::string::npos);

  auto huge = Shipped();
  // The name is 1,048,576 characters long. The warning keeps its first 80 and an ellipsis, so a
  // broken file cannot flood the log.
  huge[std::string(1 << 20, 'k')] = 1;
  ScopedLogCapture cut;
  Settings::Load(WriteSettings(huge.dump()));
  const auto long_ = cut->Texts(LogType::Warning);
  ASSERT_EQ(long_.size(), 1u);
  EXPECT_NE(long_[0].find("unknown key \"" + std::string(80, 'k') + "...\" (ignored)"), std::string::npos);
  EXPECT_LT(long_[0].size(), 300u);
}

// Files from fuzzing: deep nesting, a number beyond the double range; each is
// one error naming the file (and the key where one is known).
TEST(Settings, DeepNestingAndHugeNumbersAreOneError) {
  // Far above the limit of 256, so a reader that recursed once per level would be put under real
  // strain before it could report anything.
  const int levels = 38000;
  std::string deepObjects, deepArrays = "{\"http\": ";
  for (int i = 0; i < levels; ++i) deepObjects += "{\"a\":";
  // The closing braces match the opened ones, and the array text is balanced too. Both are valid
  // JSON, so depth is the only thing left to complain about.
  deepObjects += "1" + std::string(levels, '}');
  deepArrays += std::string(levels, '[') + std::string(levels, ']') + "}";
  for (const std::string& text : {deepObjects, deepArrays}) {
    const auto path = WriteSettings(text);
    const std::string error = ErrorOf(path);
    EXPECT_NE(error.find("Settings file \"" + path + "\" nests objects and arrays deeper than 256 levels"),
              std::string::npos)
        << error.substr(0, 300);
    // The message must not quote the input, which is tens of thousands of characters long.
    EXPECT_LT(error.size(), 400u);
  }

  std::ifstream in(ShippedFile());
  std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string timeout = "\"timeout_s\": 30";
  // Guards the replacement below: if the shipped file no longer had this exact text, replace would
  // throw instead of giving a clear failure.
  ASSERT_NE(shipped.find(timeout), std::string::npos);
  // Edited as text because a double cannot hold 1e400, its limit being about 1.8e308, so a JSON
  // value could not carry the number into the file.
  const auto path = WriteSettings(shipped.replace(shipped.find(timeout), timeout.size(), "\"timeout_s\": 1e400"));
  // The column follows from the layout: 4 of indentation and 13 for the key, colon and space put
  // the five characters of 1e400 in columns 18 to 22.
  EXPECT_EQ(ErrorOf(path), "Settings file \"" + path + "\": http.timeout_s holds a number beyond the double range (line 10, column 22)"); // its last character
}

// A syntax error inside or next to a secret value names the line and column
// and never a piece of the file's text.
TEST(Settings, SyntaxErrorsAtSecretsShowNoPartOfThem) {
  std::ifstream in(ShippedFile());
  // The original text is used rather than a dump of the parsed JSON, so the faults sit in the
  // file's real layout.
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto json = Shipped();
  const std::string secrets[] = {json["secure_prefs"]["cipher_pass_phrase"], json["secure_prefs"]["key_pass_phrase"],
                                 json["secure_prefs"]["salt"], json["editor_prefs"]["cipher_key"],
                                 json["cheat"]["access_code"]};
  // Each spoils the quoted secret "S": a control character inside, a bad
  // escape inside, no closing quote, a missing comma after it.
  const std::function<std::string(const std::string&)> spoilers[] = {
      [](const std::string& s) { return "\"" + s.substr(0, s.size() / 2) + "\x01" + s.substr(s.size() / 2) + "\""; },
      [](const std::string& s) { return "\"" + s.substr(0, s.size() / 2) + "\\q" + s.substr(s.size() / 2) + "\""; },
      [](const std::string& s) { return "\"" + s + "\n"; },
      [](const std::string& s) { return "\"" + s + "\" \"" + s + "\""; },
  };
  for (const std::string& secret : secrets) {
    const std::string quoted = "\"" + secret + "\"";
    // The secret must occur in the text exactly as parsed, without escapes, or the replacement
    // below would have no position to work on.
    ASSERT_NE(shipped.find(quoted), std::string::npos) << secret;
    for (const auto& spoil : spoilers) {
      std::string text = shipped;
      text.replace(text.find(quoted), quoted.size(), spoil(secret));
      const std::string error = ErrorOf(WriteSettings(text));
      EXPECT_NE(error.find("is not valid JSON: syntax error at line "), std::string::npos) << error;
      EXPECT_NE(error.find(", column "), std::string::npos) << error;
      // Slides a window of five characters over the secret, so even a fragment in the message is
      // found. A 16-character salt gives 12 windows. Adding 5 on the left keeps the unsigned
      // comparison from wrapping for secrets shorter than that.
      for (std::size_t at = 0; at + 5 <= secret.size(); ++at)
        ASSERT_EQ(error.find(secret.substr(at, 5)), std::string::npos) << error;
    }
  }
}

TEST(Settings, LocateTakesFlagThenVariableThenTheBuildTreesCopy) {
  // Removes the variable for this test, so a value from the developer's own shell cannot decide
  // the result.
  ScopedEnv none("VEXA_SETTINGS", std::nullopt);
  EXPECT_EQ(Settings::Locate(std::string("/flag.json")), "/flag.json");
  // Canonical paths resolve links and relative parts, so this compares the files and not their
  // spelling. It also throws if either file does not exist.
  EXPECT_EQ(fs::canonical(Settings::Locate(std::nullopt)), fs::canonical(VexaTest::BuildDir() + "/assets/settings.json"));
  ScopedEnv env("VEXA_SETTINGS", "/env.json");
  EXPECT_EQ(Settings::Locate(std::nullopt), "/env.json");
  // Repeated with the variable set, as only now does the flag have something to win against.
  EXPECT_EQ(Settings::Locate(std::string("/flag.json")), "/flag.json");
}
