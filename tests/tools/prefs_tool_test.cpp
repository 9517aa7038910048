// vexa-prefs end to end: the built executable writes, reads, lists (as
// stored and decoded) and deletes through the three stores of a real data
// folder, honours stored types, opens the store read-only for the commands
// that only read, refuses bad arguments with exit code 2, describes itself,
// and follows --settings.
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>

using VexaTest::ProcessResult;

namespace {

// Runs the built tool as a separate process for each command, so what one command leaves for the
// next passes only through the data folder. GoogleTest makes a new fixture object for each test,
// and with it a new folder, so no test sees another's values.
class PrefsTool : public ::testing::Test {
protected:
  ProcessResult Run(std::vector<std::string> args) {
    // The folder option goes in front of the command name. With empty `args` it is all the tool
    // receives, which is how the "no command given" case comes about.
    args.insert(args.begin(), {"--data-dir", m_dataDir});
    return VexaTest::RunProcess(VexaTest::BuildDir() + "/vexa-prefs", args);
  }
  // Runs and expects exit code 0; returns the output.
  std::string Ok(const std::vector<std::string>& args) {
    const ProcessResult r = Run(args);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns a string. After a failure the caller still gets the output.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  std::string m_dataDir = VexaTest::MakeTempDir("prefs-tool");
};

// Puts the key "level" in two stores with different values, 42 and 1, so a mix-up between stores
// would show in the reads and in the delete that follow.
TEST_F(PrefsTool, WritesReadsListsAndDeletesThroughEveryStore) {
  Ok({"set", "--store", "device", "level", "42", "--type", "int"});
  // The same command with its options ahead of the command name and joined by "=", which must
  // parse like the spaced form above.
  Ok({"--type=int", "--store=editor", "set", "level", "1"});
  Ok({"set", "--store", "plain", "volume", "0.5", "--type", "float"});
  // A real tab character goes in. The raw listing must show it as a backslash and a "t", or the
  // row would gain a fourth column.
  Ok({"set", "--store", "plain", "name", "tab\there"});
  // The input has single quotes, a line break and a tab between members. The get-object check
  // below expects it back as compact JSON with double quotes and the members in the same order.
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
  // Without --type the answer is the same 42, because the device store holds the number as text:
  // its raw row above has the type string.
  EXPECT_EQ(Ok({"get", "--store", "device", "level"}), "42\n");
  // The editor's "level" was set as the int 1, and asking for a bool turns it into true.
  EXPECT_EQ(Ok({"get", "--store", "editor", "level", "--type", "bool"}), "true\n");
  EXPECT_EQ(Ok({"get", "--store", "plain", "volume", "--type", "float"}), "0.5\n");
  EXPECT_EQ(Ok({"get-object", "--store", "device", "PlayerData"}),
            "{\"lastVersion\":\"1.0\",\"isNoAds\":false,\"gold\":250,\"level\":3}\n");
  EXPECT_EQ(Ok({"has", "--store", "device", "PlayerData"}), "true\n");
  // A false answer still ends with exit code 0, which Ok checks, so callers have to read the
  // output and not the code.
  EXPECT_EQ(Ok({"has", "--store", "plain", "PlayerData"}), "false\n");

  Ok({"delete", "--store", "device", "PlayerData"});
  Ok({"delete", "--store", "editor", "level"});
  EXPECT_EQ(Ok({"has", "--store", "device", "PlayerData"}), "false\n");
  // Two of the five rows are gone, PlayerData's and the editor's "level". The digest row that
  // stays is the device's "level", untouched by deleting the same key from the editor store.
  EXPECT_EQ(Ok({"raw"}),
            "df792f88d8419ed6415c1079cd9f2ae2\tstring\t8Td07cwPjqpbnzlUhEzW3TRS5zCtZj88oRfdx3mKTEIWx7gJdSrnRyNbqpff6+13\n"
            "name\tstring\ttab\\there\n"
            "volume\tfloat\t0.5\n");
}

TEST_F(PrefsTool, ListDecodesEveryStoreAsLinesAndAsJson) {
  Ok({"set", "--store", "plain", "volume", "0.5", "--type", "float"});
  // Bool text is accepted in any of the cases used in these tests (TRUE, True, false). The plain
  // store keeps it as an int, so the listing shows 1.
  Ok({"set", "--store", "plain", "muted", "TRUE", "--type", "bool"});
  Ok({"set", "--store", "device", "ServerUrl", "https://time.example/helper/get_time_utc"});
  Ok({"set", "--store", "device", "DailyMission", "[]"});
  Ok({"set", "--store", "device", "DailyMissionLastDay", "2027-01-04"});
  Ok({"set-object", "--store", "device", "PlayerData", R"({"level":3})"});
  Ok({"set", "--store", "device", "level", "17", "--type", "int"});
  Ok({"set", "--store", "editor", "level", "5", "--type", "int"});
  Ok({"set", "--store", "editor", "note", "a\tb"});
  const std::string levelDigest = "df792f88d8419ed6415c1079cd9f2ae2"; // the device key of "level" (see above)
  // Rows come store by store: plain, device, editor. Within a store they don't follow the order of
  // writing: ServerUrl was set before DailyMission but is listed after it. The device's "level"
  // appears under its digest, since the listing has no name for that key, and its 17 has the type
  // string, while the editor's 5 is an int.
  const std::string listing = Ok({"list"});
  EXPECT_EQ(listing, "plain\tmuted\tint\t1\n"
                     "plain\tvolume\tfloat\t0.5\n"
                     "device\tDailyMission\tstring\t[]\n"
                     "device\tDailyMissionLastDay\tstring\t2027-01-04\n"
                     "device\tPlayerData\tstring\t{\"level\":3}\n"
                     "device\tServerUrl\tstring\thttps://time.example/helper/get_time_utc\n"
                     "device\t" + levelDigest + "\tstring\t17\n"
                     "editor\tlevel\tint\t5\n"
                     "editor\tnote\tstring\ta\\tb\n");

  // The JSON form holds the same nine entries in the same order as the lines, so the indexes below
  // count the rows above from zero.
  const auto json = nlohmann::json::parse(Ok({"list", "--json"}));
  ASSERT_EQ(json.size(), 9u);
  // The whole object is compared, so this also checks that a plain entry has no "named" member and
  // that 0.5 is a number, not text.
  EXPECT_EQ(json[1], nlohmann::json({{"store", "plain"}, {"key", "volume"}, {"type", "float"}, {"value", 0.5}}));
  // Entry 6 is the device's "level", the one known only by its digest. "named" tells readers that
  // its "key" is not the name the game uses.
  EXPECT_EQ(json[6]["named"], false);
  // A stored object stays a string holding JSON text; it is not nested into the listing as an
  // object.
  EXPECT_EQ(json[4], nlohmann::json({{"store", "device"}, {"key", "PlayerData"}, {"named", true}, {"type", "string"},
                                     {"value", R"({"level":3})"}}));
  EXPECT_EQ(json[7]["value"], 5);
  // In JSON the parsed value has the real tab again, where the line form showed it escaped.
  EXPECT_EQ(json[8]["value"], "a\tb");
}

// The records the game keeps in the device store are listed by name, the
// analytics outbox among them.
TEST_F(PrefsTool, ListNamesTheAnalyticsOutbox) {
  // The text is already compact JSON, so set-object has no spacing to change and the listing can
  // be compared with it directly.
  const std::string waiting = R"([{"id":"a-1","name":"FullAdsDelay","value":1,"parameters":"{}"}])";
  Ok({"set-object", "--store", "device", "AnalyticsOutbox", waiting});
  EXPECT_EQ(Ok({"list"}), "device\tAnalyticsOutbox\tstring\t" + waiting + "\n");
}

TEST_F(PrefsTool, GetReadsTheStoredTypeAndNamesItOnAMismatch) {
  Ok({"set", "--store", "editor", "speed", "2.5", "--type", "float"});
  Ok({"set", "--store", "editor", "muted", "false", "--type", "bool"});
  Ok({"set", "--store", "plain", "count", "3", "--type", "int"});
  // With no --type, the editor and plain stores answer with whatever type was stored, here a float
  // and then an int.
  EXPECT_EQ(Ok({"get", "--store", "editor", "speed"}), "2.5\n");
  EXPECT_EQ(Ok({"get", "--store", "plain", "count"}), "3\n");
  EXPECT_EQ(Ok({"get", "--store", "editor", "muted", "--type", "bool"}), "false\n");
  // Asking for another type is refused instead of converted: 2.5 does not become 2. The message
  // names both the stored and the wanted type.
  const auto mismatch = Run({"get", "--store", "editor", "speed", "--type", "int"});
  EXPECT_EQ(mismatch.exitCode, 1);
  EXPECT_EQ(mismatch.err, "vexa-prefs: \"speed\" in the editor store holds a float, not an int\n");
  Ok({"set", "--store", "plain", "flag", "True", "--type", "bool"});
  EXPECT_EQ(Ok({"get", "--store", "plain", "flag", "--type", "bool"}), "true\n");
}

TEST_F(PrefsTool, ReadingCommandsChangeNothingAndNeedAnExistingFolder) {
  const std::string missing = m_dataDir + "/mistyped";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"list"}, {"raw"}, {"get", "--store", "plain", "k"}, {"has", "--store", "device", "k"},
        {"get-object", "--store", "device", "PlayerData"}}) {
    // The command is put together here because Run would add the fixture's own folder, which
    // exists.
    std::vector<std::string> full = {"--data-dir", missing};
    full.insert(full.end(), args.begin(), args.end());
    const auto r = VexaTest::RunProcess(VexaTest::BuildDir() + "/vexa-prefs", full);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    // The whole error text is compared, so it must be this one line. Exit code 2 keeps a mistyped
    // folder apart from a value that is merely absent, which gives 1.
    EXPECT_EQ(r.err, "vexa-prefs: Data folder \"" + missing + "\" does not exist\n") << args[0];
  }
  EXPECT_FALSE(std::filesystem::exists(missing));

  const std::string store = m_dataDir + "/prefs.sqlite3";
  // 4096 bytes that are no SQLite database. The temporary stream closes at the end of the
  // statement, so the bytes are on disk before the tool starts.
  std::ofstream(store) << std::string(4096, 'z');
  const auto corrupt = Run({"list"});
  EXPECT_EQ(corrupt.exitCode, 2);
  EXPECT_NE(corrupt.err.find("cannot be read"), std::string::npos) << corrupt.err;
  EXPECT_EQ(std::count(corrupt.err.begin(), corrupt.err.end(), '\n'), 1);
  std::ifstream in(store);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'z')); // not moved aside

  // Reading a healthy store creates nothing beside it (no -wal, no -shm).
  std::filesystem::remove(store);
  // With the corrupt file gone, this set creates a new store, and the readers below have a healthy
  // one to open.
  Ok({"set", "--store", "plain", "k", "v"});
  auto names = [this] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(m_dataDir)) found.push_back(entry.path().filename());
    // The order of a directory iterator is unspecified, so two listings can be compared only after
    // sorting.
    std::sort(found.begin(), found.end());
    return found;
  };
  // Taken after the writing process has ended, so a difference later can come only from the three
  // reads.
  const auto before = names();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"list"}, {"raw"}, {"get", "--store", "plain", "k"}})
    Ok(args);
  EXPECT_EQ(names(), before);
}

TEST_F(PrefsTool, HelpDescribesTheStoresTheFolderAndTheExitCodes) {
  for (const char* word : {"--help", "-h", "help"}) {
    const auto help = Run({word});
    EXPECT_EQ(help.exitCode, 0) << word;
    for (const char* part : {"list [--json]", "  plain ", "  device ", "  editor ", "~/.local/share/vexa",
                             "Exit codes: 0 done, 1 no readable value"})
      EXPECT_NE(help.out.find(part), std::string::npos) << word << ": " << part;
  }
}

TEST_F(PrefsTool, AbsentAndUnreadableValuesExitWithOne) {
  Ok({"set", "--store", "plain", "count", "3", "--type", "int"});
  // One stored text serves two cases below: it is neither an int nor JSON, yet as a string it is
  // valid.
  Ok({"set", "--store", "device", "text", "not json"});
  // The wording depends on the store. The plain store knows its value is an int and says so, while
  // the device store keeps text and can report only that no int could be read from it.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"get", "--store", "device", "missing"}, "no string value for \"missing\" in the device store"},
      {{"get", "--store", "plain", "count", "--type", "float"}, "\"count\" in the plain store holds an int, not a float"},
      {{"get", "--store", "device", "text", "--type", "int"}, "no int value for \"text\" in the device store"},
      {{"get-object", "--store", "editor", "missing"}, "no value for \"missing\" in the editor store"},
      {{"get-object", "--store", "device", "text"}, "the value of \"text\" in the device store is not JSON"},
  };
  for (const auto& [args, message] : cases) {
    const ProcessResult r = Run(args);
    // args[3] is the key in each row (command, --store, store, key), so a new row needs at least
    // four arguments.
    EXPECT_EQ(r.exitCode, 1) << args[0] << " " << args[3];
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // Standard output stays empty on failure, so a script that captures it can't take the message
    // for a value.
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(PrefsTool, BadArgumentsExitWithTwo) {
  // Each message is matched as a part of the error output. The store name of 100000 letters must
  // come back cut to its first 80 with "..." after it, so a huge argument can't flood the error
  // line.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "no command given"},
      {{"lists"}, "unknown command \"lists\""},
      {{"raw", "--json"}, "raw takes no --json"},
      {{"get", "level"}, "get needs --store plain|device|editor"},
      {{"get", "--store", "cloud", "level"}, "unknown store \"cloud\""},
      {{"get", "--store", "plain", "level", "--type", "long"}, "unknown type \"long\""},
      {{"get", "--store", "plain"}, "get needs a KEY"},
      {{"set", "--store", "plain", "level"}, "set needs a KEY and a VALUE"},
      {{"get", "--store", "plain", "level", "extra"}, "unexpected argument \"extra\""},
      {{"has", "--store", "plain", "level", "--type", "int"}, "has takes no --type"},
      {{"raw", "--store", "plain"}, "raw lists every store; it takes no --store"},
      {{"get", "--store"}, "--store needs a value"},
      {{"get", "--stor", "plain", "level"}, "unknown option \"--stor\""},
      {{"get", "--store", std::string(100000, 's'), "k"}, "unknown store \"" + std::string(80, 's') + "...\" ("},
      {{"set", "--store", "device", "level", "4x", "--type", "int"}, "\"4x\" is not an int"},
      {{"set", "--store", "device", "flag", "yes", "--type", "bool"}, "\"yes\" is not a bool"},
      {{"set-object", "--store", "device", "PlayerData", "{gold:"}, "the text given is not JSON"},
      {{"--settings", "/nonexistent/settings.json", "raw"}, "/nonexistent/settings.json"},
  };
  for (const auto& [args, message] : cases) {
    const ProcessResult r = Run(args);
    // The message labels a failure here because the first row has no arguments, and args[0] would
    // read past its end.
    EXPECT_EQ(r.exitCode, 2) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  }
  // Nothing was written by the refused commands.
  EXPECT_EQ(Ok({"raw"}), "");
  // A value that starts like an option follows "--".
  Ok({"set", "--store", "plain", "--", "dash", "--value"});
  // Both words after "--" were taken as KEY and VALUE, so the value keeps its dashes.
  EXPECT_EQ(Ok({"get", "--store", "plain", "dash"}), "--value\n");
}

TEST_F(PrefsTool, OtherSecureSettingsCannotReadEarlierStores) {
  std::ifstream in(VexaTest::SourceDir() + "/assets/settings.json");
  nlohmann::json settings = nlohmann::json::parse(in);
  // The one member changed; the rest of the settings are the checkout's, so the failed read below
  // comes from the pass phrase alone.
  settings["secure_prefs"]["cipher_pass_phrase"] = "00000000000000000000000000000001";
  const std::string path = m_dataDir + "/other-settings.json";
  std::ofstream(path) << settings.dump();

  Ok({"set", "--store", "device", "gold", "250"});
  // Under the other pass phrase the value counts as absent (exit code 1), not as a fault of the
  // store or the arguments (2).
  const ProcessResult other = Run({"--settings", path, "get", "--store", "device", "gold"});
  EXPECT_EQ(other.exitCode, 1) << other.err;
  Ok({"--settings", path, "set", "--store", "device", "gold", "7"});
  EXPECT_EQ(Ok({"--settings", path, "get", "--store", "device", "gold"}), "7\n");
  // The 250 is no longer readable with the checkout's settings either, so the set above did not
  // leave it in place beside the new 7.
  EXPECT_EQ(Run({"get", "--store", "device", "gold"}).exitCode, 1);
}

} // namespace
