// vexa-abtest end to end: default-ratio rewrites one test of a configuration
// file and keeps everything else; a refused edit or a missing test leaves the
// file byte for byte as it was; bad arguments exit with code 2.
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

// Runs the built vexa-abtest on a small configuration file and checks its exit code, its output
// and the file it leaves. WriteConfig fills the fixture's path, Run starts the tool on it, and
// Read fetches the text for comparison. One test covers a successful rewrite, the other the
// refusals.
std::string Read(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

class AbTestTool : public ::testing::Test {
protected:
  VexaTest::ProcessResult Run(std::vector<std::string> args) {
    return VexaTest::RunProcess(VexaTest::BuildDir() + "/vexa-abtest", args);
  }
  std::string WriteConfig(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool starts.
    std::ofstream(path) << text;
    return path;
  }
  std::string path = VexaTest::MakeTempDir("abtest-tool") + "/ServicesConfig.json";
};

TEST_F(AbTestTool, DefaultRatioRewritesOnlyTheNamedTest) {
  // The first variant, Level_v1, gives the stem: x and y become Level_v2 and Level_v3. Two ratios
  // for three variants become three ratios of 1.
  WriteConfig(R"({"zeta": 1, "abTestConfigs": [
    {"KeyName": "Other", "ListEventsAB": ["o"], "ListRandomRatio": [7]},
    {"KeyName": "Level", "IsActive": true, "ListEventsAB": ["Level_v1", "x", "y"], "ListRandomRatio": [5, 0], "Note": "kept"}
  ], "alpha": {"b": 2, "a": 1}})");
  const auto r = Run({"default-ratio", "Level", "--config", path});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Level_v1\t1\nLevel_v2\t1\nLevel_v3\t1\n");
  // ordered_json keeps the order of keys, so equal dumps also prove that zeta still comes before
  // alpha; plain json would sort them and hide a reordering.
  const auto written = nlohmann::ordered_json::parse(Read(path));
  EXPECT_EQ(written.dump(), nlohmann::ordered_json::parse(R"({"zeta": 1, "abTestConfigs": [
    {"KeyName": "Other", "ListEventsAB": ["o"], "ListRandomRatio": [7]},
    {"KeyName": "Level", "IsActive": true, "ListEventsAB": ["Level_v1", "Level_v2", "Level_v3"],
     "ListRandomRatio": [1, 1, 1], "Note": "kept"}
  ], "alpha": {"b": 2, "a": 1}})").dump());
}

TEST_F(AbTestTool, ARefusedEditOrAMissingTestLeavesTheFileAsItWas) {
  // "Level" lacks the _v<number> ending, so there is no stem to number from.
  const std::string text = R"({"abTestConfigs": [{"KeyName": "Level", "ListEventsAB": ["Level", "x"]}]})";
  WriteConfig(text);
  auto r = Run({"default-ratio", "Level", "--config", path});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("AB Default ratio: the first variant must be named name_v<number>"), std::string::npos) << r.err;
  r = Run({"default-ratio", "Nope", "--config=" + path});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no A/B test named \"Nope\""), std::string::npos) << r.err;
  EXPECT_EQ(Read(path), text);

  // In turn: no command, no test name, an unknown command and an unknown option.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"default-ratio"}, {"list"}, {"default-ratio", "Level", "--colour", "red"}})
    EXPECT_EQ(Run(args).exitCode, 2);
  // A missing file exits with 2, while a missing test in a readable file exits with 1.
  EXPECT_EQ(Run({"default-ratio", "Level", "--config", path + ".missing"}).exitCode, 2);
}

} // namespace
