// The shared start-up flags and the choice and checks of the data folder.
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/DataFolder.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using VexaTest::ScopedEnv;
namespace fs = std::filesystem;

// Both spellings of a flag appear here, "--flag value" and "--flag=value". The word after "--seed"
// is taken as its value even though "-12" starts with a dash. "--autoplay" is not a shared flag,
// so it goes to rest with its dashes, in order with the plain words.
TEST(CommandLine, ReadsSharedFlagsAndKeepsTheRest) {
  const auto c = CommandLine::Parse({"--data-dir", "/d", "--autoplay", "--settings=/s.json", "--editor",
                                     "--seed", "-12", "--platform=android", "level", "3"});
  EXPECT_EQ(c.dataDir, "/d");
  EXPECT_EQ(c.settingsFile, "/s.json");
  EXPECT_TRUE(c.editor);
  EXPECT_EQ(c.seed, -12);
  EXPECT_EQ(c.platform, "android");
  EXPECT_EQ(c.rest, (std::vector<std::string>{"--autoplay", "level", "3"}));

  // The argc and argv form skips the program name. With a count of 1 no argument is left, so seed
  // stays without a value instead of becoming 0.
  const char* argv[] = {"vexa-game", "--seed=7"};
  EXPECT_EQ(CommandLine::Parse(2, argv).seed, 7);
  EXPECT_FALSE(CommandLine::Parse(1, argv).seed.has_value());
}

TEST(CommandLine, FlagsWithoutAUsableValueFail) {
  // In turn: no word after the flag, nothing after "=", digits followed by a letter, a number too
  // large for 64 bits, and the first two faults again on other flags.
  for (std::vector<std::string> args : {std::vector<std::string>{"--data-dir"}, {"--settings="},
                                        {"--seed", "12x"}, {"--seed", "99999999999999999999"},
                                        {"--seed="}, {"--platform"}}) {
    EXPECT_THROW(CommandLine::Parse(args), StartupError) << args[0];
  }
}

TEST(DataFolder, ChoiceFollowsFlagThenVariablesThenHome) {
  const struct {
    std::optional<std::string> flag, dataDir, xdg, home;
    std::string expected;
  } cases[] = {
      {"/flag", "/env", "/xdg", "/home/u", "/flag"},
      {std::nullopt, "/env", "/xdg", "/home/u", "/env"},
      {std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/vexa"},
      {std::nullopt, "", "relative/xdg", "/home/u", "/home/u/.local/share/vexa"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // All three variables are set for every row, so the environment of the machine running the
    // test cannot decide a result. The fourth row shows that an empty VEXA_DATA_DIR and a relative
    // XDG_DATA_HOME are passed over, which leaves HOME.
    ScopedEnv dataDir("VEXA_DATA_DIR", c.dataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::Choose(c.flag), c.expected);
  }
}

TEST(DataFolder, AnotherGameKeepsItsOwnDefaultFolder) {
  // VEXA_DATA_DIR would win over the default folder, so it must be out of the way before the
  // game's name can show in the path.
  ScopedEnv dataDir("VEXA_DATA_DIR", std::nullopt);
  ScopedEnv home("HOME", "/home/u");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(DataFolder::Choose(std::nullopt, "tap-counter"), "/xdg/tap-counter");
  }
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(DataFolder::Choose(std::nullopt, "tap-counter"), "/home/u/.local/share/tap-counter");
}

TEST(DataFolder, PrepareCreatesTheFolderOrSaysWhyNot) {
  const fs::path base = VexaTest::MakeTempDir("datafolder");
  // Neither "a" nor "b" exists yet, so Prepare has to create both levels. The trailing slash is
  // dropped from the path it returns.
  const auto made = DataFolder::Prepare((base / "a" / "b").string() + "/");
  ASSERT_TRUE(made.Ok()) << made.error;
  EXPECT_TRUE(fs::is_directory(made.path));
  EXPECT_EQ(made.path, (base / "a" / "b").string());
  EXPECT_TRUE(fs::is_empty(made.path)) << "the write probe is removed";

  // The unnamed stream is closed at the end of this statement, so the file is on disk before
  // Prepare meets it.
  std::ofstream(base / "file") << "x";
  // A regular file as parent, a regular file in the folder's place, a directory that takes no new
  // files, and the empty path that Choose returns when it finds no source.
  const struct {
    std::string path;
    std::string expected;
  } failures[] = {
      {(base / "file" / "sub").string(), "cannot be created"},
      {(base / "file").string(), "cannot be created"},
      {"/proc", "cannot be written"},
      {"", "No data folder"},
  };
  for (const auto& f : failures) {
    const auto result = DataFolder::Prepare(f.path);
    EXPECT_FALSE(result.Ok()) << f.path;
    EXPECT_NE(result.error.find(f.expected), std::string::npos) << result.error;
    EXPECT_TRUE(result.path.empty());
  }
}
