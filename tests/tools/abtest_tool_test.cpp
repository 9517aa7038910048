// vexa-abtest end to end: default-ratio rewrites the two lists of one test
// and keeps every other byte; a file it would not change is not written; a
// refused edit, a missing or malformed test, an unreadable file or a failed
// write leaves the file as it was with one error line naming the tool (exit
// 1); bad arguments, and no --config outside a game folder, exit with 2.
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

ino_t Inode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  return info.st_ino;
}

constexpr const char* kConfig = R"({"zeta": 1, "abTestConfigs": [
    {"KeyName": "Other", "ListEventsAB": ["Other_v1"], "ListRandomRatio": [7]},
    {
      "KeyName": "Level",
      "IsActive": true,
      "ListEventsAB": ["Level_v1", "x",  "y"],
      "ListRandomRatio": [5, 0],
      "Note": "kept"
    }
  ],
  "alpha": {"b": 2, "a": 1.50}}
)";

class AbTestTool : public ::testing::Test {
protected:
  VexaTest::ProcessResult Run(std::vector<std::string> args) {
    return VexaTest::RunProcess(VexaTest::BuildDir() + "/vexa-abtest", args);
  }
  // The tool run by a shell in `folder` after `setup` (a ulimit, say).
  VexaTest::ProcessResult RunIn(const fs::path& folder, const std::string& setup, std::vector<std::string> args) {
    args.insert(args.begin(), {"-c", "cd \"$1\" && shift && " + setup + " exec \"$0\" \"$@\"",
                               VexaTest::BuildDir() + "/vexa-abtest", folder.string()});
    return VexaTest::RunProcess("/bin/sh", args);
  }
  void WriteConfig(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  fs::path dir = VexaTest::MakeTempDir("abtest-tool");
  fs::path path = dir / "ServicesConfig.json";
};

TEST_F(AbTestTool, DefaultRatioChangesOnlyTheTwoListsAndLeavesAnUnchangedFileUnwritten) {
  WriteConfig(kConfig);
  auto r = Run({"default-ratio", "Level", "--config", path.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Level_v1\t1\nLevel_v2\t1\nLevel_v3\t1\n");
  std::string expected = kConfig;
  expected.replace(expected.find(R"(["Level_v1", "x",  "y"])"), 23, R"(["Level_v1", "Level_v2", "Level_v3"])");
  expected.replace(expected.find("[5, 0]"), 6, "[1, 1, 1]");
  EXPECT_EQ(Read(path), expected);

  const ino_t before = Inode(path);
  r = Run({"default-ratio", "Level", "--config=" + path.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Level_v1\t1\nLevel_v2\t1\nLevel_v3\t1\n");
  EXPECT_EQ(Inode(path), before); // not replaced
  EXPECT_EQ(Read(path), expected);

  // Without --config, the game folder's assets/ServicesConfig.json.
  fs::create_directories(dir / "game" / "assets");
  fs::copy_file(path, dir / "game" / "assets" / "ServicesConfig.json");
  r = RunIn(dir / "game", "", {"default-ratio", "Other"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Other_v1\t1\n");
  r = RunIn(dir, "", {"default-ratio", "Other"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.starts_with("vexa-abtest: no --config FILE, and no assets/ServicesConfig.json")) << r.err;
}

TEST_F(AbTestTool, FailuresLeaveTheFileAsItWasWithOneLineNamingTheTool) {
  const struct {
    std::string config;
    std::string setup;
    std::string key;
    std::string error;
  } cases[] = {
      {R"({"abTestConfigs": [{"KeyName": "Level", "ListEventsAB": ["Level", "x"]}]})", "", "Level",
       "test \"Level\": AB Default ratio: the first variant must be named name_v<number>"},
      {kConfig, "", "Nope", "no A/B test named \"Nope\""},
      {R"({"abTestConfigs": [{"KeyName": 5}]})", "", "Level",
       "abTestConfigs[0]: JSON at $.KeyName: expected a string, found a number"},
      {R"({"abTestConfigs": [{"KeyName": "Level", "ListEventsAB": ["Level_v1"]}, {"KeyName": ["a"]}]})", "", "Level",
       "abTestConfigs[1]: JSON at $.KeyName: expected a string, found an array"},
      {R"({"abTestConfigs": [{"KeyName": "L", "ListRandomRatio": "1"}]})", "", "L", "abTestConfigs[0]: JSON at"},
      {R"([1, 2])", "", "Level", "not a JSON object"},
      // A file size limit of 512 bytes fails the write part way, as a full disk does.
      {kConfig + std::string(600, ' '), "trap '' XFSZ; ulimit -f 1;", "Level", "cannot write ServicesConfig.json"},
  };
  for (const auto& c : cases) {
    WriteConfig(c.config);
    const auto r = RunIn(dir, c.setup, {"default-ratio", c.key, "--config", "ServicesConfig.json"});
    EXPECT_EQ(r.exitCode, 1) << c.error;
    EXPECT_TRUE(r.err.starts_with("vexa-abtest: ")) << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(Read(path), c.config);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.error; // no temporary file
  }
  EXPECT_EQ(Run({"default-ratio", "Level", "--config", (dir / "missing.json").string()}).exitCode, 1);

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"default-ratio"}, {"list"}, {"default-ratio", "Level", "--colour", "red"}}) {
    const auto r = Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.starts_with("vexa-abtest: ")) << r.err;
  }
}

} // namespace
