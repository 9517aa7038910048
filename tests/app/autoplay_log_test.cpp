// The autoplay's worker processes keep their log to warnings and errors, so
// a parallel run's log reads like a one-process run's; a level given on the
// command line (or in VEXA_LOG__LEVEL) reaches the workers as it is.
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {
std::size_t CountLines(const std::string& text, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

std::size_t AwakeLines(std::vector<std::string> extra) {
  std::vector<std::string> args = {"--headless", "--accept-consent", "--autoplay", "solve", "--levels", "0-5",
                                   "--jobs",     "3",                "--data-dir", VexaTest::MakeTempDir("autoplay-log")};
  args.insert(args.end(), extra.begin(), extra.end());
  const auto run = VexaTest::RunGame(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return CountLines(run.err, "[Log] EventController Awake");
}
} // namespace

TEST(AutoplayLog, WorkersAreQuietUnlessALevelIsGiven) {
  const std::size_t quiet = AwakeLines({});
  const std::size_t everything = AwakeLines({"--log-level=info"});
  EXPECT_GE(quiet, 1u); // this process's own lines stay
  EXPECT_EQ(everything, quiet + 2) << "each of the two workers' start-up lines";
  EXPECT_EQ(AwakeLines({"--log-level", "warning"}), 0u);
}
