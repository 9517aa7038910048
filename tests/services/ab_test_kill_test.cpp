// An A/B assignment survives SIGKILL right after start-up: a child process
// runs the services start-up on a SQLite data folder, reports the variant it
// drew through a pipe and waits; the parent kills it before any pause or quit,
// finds the variant on disk, and a second child's start-up draws nothing and
// sends no second assignment event. The parent stays single-threaded so the
// forks are safe.
// vexa-test: timeout=120
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Framework/Game.h"
#include "Framework/Pool.h"
#include "Services/ServicesController.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* KEY = "Speed";

struct Report {
  std::int32_t variant = -1;
  bool drew = false;
};

// One run of the game's start-up on `dir`; reports, then waits to be killed.
[[noreturn]] void StartUpAndWait(const std::string& dir, int reportFd) {
  try {
    Engine::Log::ClearSinks();
    auto lines = std::make_shared<Engine::CaptureSink>();
    Engine::Log::AddSink(lines);
    VexaTest::InstallSettings();
    Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(dir));
    Vexa::Pool::Set(std::make_shared<Vexa::Game>());
    VexaTest::Journal journal;
    VexaTest::ServicesSceneParts parts;
    VexaTest::ServicesSceneOptions options;
    options.setUpHub = [](Vexa::ServicesController& hub) {
      hub.config->IsTestNoAnalytic = true;
      auto test = std::make_shared<Vexa::ABTestConfig>();
      test->KeyName = KEY;
      test->IsActive = true;
      test->ListEventsAB = {"Speed_v1", "Speed_v2"};
      test->ListRandomRatio = {1, 1};
      hub.config->abTestConfigs = {test};
    };
    Engine::Runner runner;
    runner.SetBuildList({{"scene", VexaTest::ServicesScene(journal, parts, options)}});
    runner.LoadScene(0);
    const Report report{Engine::PlayerPrefs::GetInt(KEY, -1), lines->ContainsSubstring("AB Test event:")};
    if (write(reportFd, &report, sizeof report) != sizeof report) _exit(4);
    for (;;) pause();
  } catch (...) {
    _exit(5);
  }
}

// Runs the start-up in a child, kills it once it has reported, returns the report.
Report RunAndKill(const std::string& dir) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    StartUpAndWait(dir, fds[1]);
  }
  close(fds[1]);
  Report report;
  const bool reported = read(fds[0], &report, sizeof report) == sizeof report;
  close(fds[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(reported) << "the child stopped before reporting, code " << WEXITSTATUS(status);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return report;
}

TEST(ABTestKill, AnAssignmentKilledRightAfterStartUpIsKeptAndNotDrawnAgain) {
  for (int round = 0; round < 4; ++round) {
    const std::string dir = VexaTest::MakeTempDir("abkill");
    const Report first = RunAndKill(dir);
    ASSERT_TRUE(first.drew) << "round " << round;
    ASSERT_TRUE(first.variant == 0 || first.variant == 1) << "round " << round;

    auto disk = Engine::SqlitePrefsStore::OpenInFolder(dir);
    const Engine::PrefValue* stored = disk->Find(KEY);
    ASSERT_TRUE(stored) << "round " << round;
    EXPECT_EQ(*stored, Engine::PrefValue(first.variant)) << "round " << round;
    disk.reset();

    const Report second = RunAndKill(dir);
    EXPECT_FALSE(second.drew) << "round " << round;
    EXPECT_EQ(second.variant, first.variant) << "round " << round;
  }
}

} // namespace
