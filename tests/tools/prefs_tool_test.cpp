// vexa-prefs end to end: the built executable writes, reads, lists and
// deletes through the three stores of a real data folder, refuses bad
// arguments with exit code 2, and follows --settings.
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using VexaTest::ProcessResult;

namespace {

class PrefsTool : public ::testing::Test {
protected:
  ProcessResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data-dir", m_dataDir});
    return VexaTest::RunProcess(VexaTest::BuildDir() + "/vexa-prefs", args);
  }
  // Runs and expects exit code 0; returns the output.
  std::string Ok(const std::vector<std::string>& args) {
    const ProcessResult r = Run(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  std::string m_dataDir = VexaTest::MakeTempDir("prefs-tool");
};

TEST_F(PrefsTool, WritesReadsListsAndDeletesThroughEveryStore) {
  Ok({"set", "--store", "device", "level", "42", "--type", "int"});
  Ok({"--type=int", "--store=editor", "set", "level", "1"});
  Ok({"set", "--store", "plain", "volume", "0.5", "--type", "float"});
  Ok({"set", "--store", "plain", "name", "tab\there"});
  Ok({"set-object", "--store", "device", "PlayerData", "{'lastVersion': '1.0',\n\t'isNoAds': false, 'gold': 250, 'level': 3}"});

  // As stored: the device and editor texts are those of the encodings'
  // tests (openssl and python3 computed them from assets/settings.json).
  EXPECT_EQ(Ok({"raw"}),
            "0354e03ad6e7554e8e47000f7cf34490\tstring\tVQNys4cM78g1VurZtsVy3lp+w3Q2FwSHNBn6jXXxweLqfqikg1OAUlri8Ic/"
            "iwY1VjU3YnPWGPm2ZFVJeuSwOs4GWywnbbLfwb+yT/KpJ7UU3FodpyhjjLa9IxnFbYLz\n"
            "ENC-vdMQ1oVkz75A8wgH3ULf9g==\tstring\t1QsLM0F3JvoncP3MhRdbQZg==\n"
            "df792f88d8419ed6415c1079cd9f2ae2\tstring\t8Td07cwPjqpbnzlUhEzW3TRS5zCtZj88oRfdx3mKTEIWx7gJdSrnRyNbqpff6+13\n"
            "name\tstring\ttab\\there\n"
            "volume\tfloat\t0.5\n");

  EXPECT_EQ(Ok({"get", "--store", "device", "level", "--type", "int"}), "42\n");
  EXPECT_EQ(Ok({"get", "--store", "device", "level"}), "42\n");
  EXPECT_EQ(Ok({"get", "--store", "editor", "level", "--type", "bool"}), "true\n");
  EXPECT_EQ(Ok({"get", "--store", "plain", "volume", "--type", "float"}), "0.5\n");
  EXPECT_EQ(Ok({"get-object", "--store", "device", "PlayerData"}),
            "{\"lastVersion\":\"1.0\",\"isNoAds\":false,\"gold\":250,\"level\":3}\n");
  EXPECT_EQ(Ok({"has", "--store", "device", "PlayerData"}), "true\n");
  EXPECT_EQ(Ok({"has", "--store", "plain", "PlayerData"}), "false\n");

  Ok({"delete", "--store", "device", "PlayerData"});
  Ok({"delete", "--store", "editor", "level"});
  EXPECT_EQ(Ok({"has", "--store", "device", "PlayerData"}), "false\n");
  EXPECT_EQ(Ok({"raw"}),
            "df792f88d8419ed6415c1079cd9f2ae2\tstring\t8Td07cwPjqpbnzlUhEzW3TRS5zCtZj88oRfdx3mKTEIWx7gJdSrnRyNbqpff6+13\n"
            "name\tstring\ttab\\there\n"
            "volume\tfloat\t0.5\n");
}

TEST_F(PrefsTool, AbsentAndUnreadableValuesExitWithOne) {
  Ok({"set", "--store", "plain", "count", "3", "--type", "int"});
  Ok({"set", "--store", "device", "text", "not json"});
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"get", "--store", "device", "missing"}, "no string value for \"missing\" in the device store"},
      {{"get", "--store", "plain", "count"}, "no string value for \"count\" in the plain store"},
      {{"get", "--store", "device", "text", "--type", "int"}, "no int value for \"text\" in the device store"},
      {{"get-object", "--store", "editor", "missing"}, "no value for \"missing\" in the editor store"},
      {{"get-object", "--store", "device", "text"}, "the value of \"text\" in the device store is not JSON"},
  };
  for (const auto& [args, message] : cases) {
    const ProcessResult r = Run(args);
    EXPECT_EQ(r.exitCode, 1) << args[0] << " " << args[3];
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(PrefsTool, BadArgumentsExitWithTwo) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "no command given"},
      {{"list"}, "unknown command \"list\""},
      {{"get", "level"}, "get needs --store plain|device|editor"},
      {{"get", "--store", "cloud", "level"}, "unknown store \"cloud\""},
      {{"get", "--store", "plain", "level", "--type", "long"}, "unknown type \"long\""},
      {{"get", "--store", "plain"}, "get needs a KEY"},
      {{"set", "--store", "plain", "level"}, "set needs a KEY and a VALUE"},
      {{"get", "--store", "plain", "level", "extra"}, "unexpected argument \"extra\""},
      {{"has", "--store", "plain", "level", "--type", "int"}, "has takes no --type"},
      {{"raw", "--store", "plain"}, "raw lists every store; it takes no --store"},
      {{"get", "--store"}, "--store needs a value"},
      {{"get", "--stor", "plain", "level"}, "unknown option --stor"},
      {{"set", "--store", "device", "level", "4x", "--type", "int"}, "\"4x\" is not an int"},
      {{"set", "--store", "device", "flag", "yes", "--type", "bool"}, "\"yes\" is not a bool"},
      {{"set-object", "--store", "device", "PlayerData", "{gold:"}, "the text given is not JSON"},
      {{"--settings", "/nonexistent/settings.json", "raw"}, "/nonexistent/settings.json"},
  };
  for (const auto& [args, message] : cases) {
    const ProcessResult r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
  // Nothing was written by the refused commands.
  EXPECT_EQ(Ok({"raw"}), "");
  // A value that starts like an option follows "--".
  Ok({"set", "--store", "plain", "--", "dash", "--value"});
  EXPECT_EQ(Ok({"get", "--store", "plain", "dash"}), "--value\n");
}

TEST_F(PrefsTool, OtherSecureSettingsCannotReadEarlierStores) {
  std::ifstream in(VexaTest::SourceDir() + "/assets/settings.json");
  nlohmann::json settings = nlohmann::json::parse(in);
  settings["secure_prefs"]["cipher_pass_phrase"] = "00000000000000000000000000000001";
  const std::string path = m_dataDir + "/other-settings.json";
  std::ofstream(path) << settings.dump();

  Ok({"set", "--store", "device", "gold", "250"});
  const ProcessResult other = Run({"--settings", path, "get", "--store", "device", "gold"});
  EXPECT_EQ(other.exitCode, 1) << other.err;
  Ok({"--settings", path, "set", "--store", "device", "gold", "7"});
  EXPECT_EQ(Ok({"--settings", path, "get", "--store", "device", "gold"}), "7\n");
  EXPECT_EQ(Run({"get", "--store", "device", "gold"}).exitCode, 1);
}

} // namespace
