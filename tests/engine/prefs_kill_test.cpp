// Durability of the SQLite preferences under SIGKILL: a child process saves a
// counter into many keys in a loop and reports every completed save through a
// pipe; the parent kills it at random moments (every other time after its
// first completed save) and checks the reopened store.
// The quick run makes 30 kills; `VEXA_KILL_ROUNDS=1000 ctest -R prefs_kill`
// makes 1000.
// vexa-test: timeout=900
#include "Engine/Core/Log.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Random/SeededRandom.h"
#include "support/RunProcess.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;

namespace {
constexpr int IntKeys = 40;

std::string IntKey(int i) { return "counter." + std::to_string(i); }

// A text that names the counter throughout, so half-old half-new shows.
std::string Payload(std::int32_t counter) {
  std::string text;
  while (text.size() < 3000) text += std::to_string(counter) + ";";
  return text;
}

// Every save writes the counter under all keys; odd counters set "odd", even
// ones delete it; every tenth save starts with a delete-all.
[[noreturn]] void SaveForever(const std::string& path, int ackFd) {
  try {
    Log::ClearSinks();
    auto store = SqlitePrefsStore::Open(path);
    const PrefValue* stored = store->Find(IntKey(0));
    std::int32_t counter = stored ? std::get<std::int32_t>(*stored) : 0;
    for (;;) {
      ++counter;
      if (counter % 10 == 0) store->DeleteAll();
      for (int i = 0; i < IntKeys; ++i) store->SetInt(IntKey(i), counter);
      store->SetString("payload", Payload(counter));
      if (counter % 2) store->SetInt("odd", counter);
      else store->DeleteKey("odd");
      if (!store->Save()) _exit(3);
      if (write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
  } catch (...) {
    _exit(5);
  }
}

// The last counter the child reported before it died.
std::int32_t LastAcknowledged(int readFd, std::int32_t fallback, int& count) {
  std::int32_t value = fallback, next = 0;
  for (;;) {
    const ssize_t n = read(readFd, &next, sizeof next);
    if (n == sizeof next) {
      value = next;
      ++count;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return value;
    }
  }
}

// The counter the store holds, after checking that every key agrees with it.
std::int32_t StoredCounter(const SqlitePrefsStore& store) {
  const PrefValue* first = store.Find(IntKey(0));
  if (!first) {
    EXPECT_EQ(store.Entries().size(), 0u) << "keys without the counter";
    return 0;
  }
  const std::int32_t counter = std::get<std::int32_t>(*first);
  for (int i = 0; i < IntKeys; ++i) {
    const PrefValue* v = store.Find(IntKey(i));
    EXPECT_TRUE(v && *v == PrefValue(counter)) << "mixed save at key " << i;
  }
  const PrefValue* payload = store.Find("payload");
  EXPECT_TRUE(payload && *payload == PrefValue(Payload(counter))) << "mixed payload";
  EXPECT_EQ(store.Find("odd") != nullptr, counter % 2 == 1) << "deletion torn from its save";
  return counter;
}

int Rounds() {
  const char* text = std::getenv("VEXA_KILL_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 30;
}
} // namespace

TEST(PrefsKill, EveryKilledSaverLeavesTheLastSaveOrTheOneInFlight) {
  const std::string path =
      (std::filesystem::path(VexaTest::MakeTempDir("kill")) / SqlitePrefsStore::FileName).string();
  SeededRandom rng(20261223);
  const int rounds = Rounds();
  std::int32_t verified = 0;
  int acknowledged = 0, inFlightFound = 0;

  for (int round = 0; round < rounds; ++round) {
    const auto child = VexaTest::ForkWithPipe([&](int ackFd) { SaveForever(path, ackFd); });
    const pid_t pid = child.pid;
    ASSERT_GE(pid, 0);
    const int readFd = child.readFd;
    // Every other kill waits for the child's first completed save, so kills
    // land in later saves too, and a machine too busy to finish a save within
    // the delay still acknowledges some.
    std::int32_t first = verified;
    if (round % 2 == 1 && read(readFd, &first, sizeof first) == sizeof first) {
      verified = first;
      ++acknowledged;
    }
    const timespec delay{0, static_cast<long>(rng.Next(0, 12000)) * 1000};
    nanosleep(&delay, nullptr);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the saver stopped by itself, code " << WEXITSTATUS(status) << ", round " << round;
    const std::int32_t acked = LastAcknowledged(readFd, verified, acknowledged);
    close(readFd);

    ScopedLogCapture capture;
    auto store = SqlitePrefsStore::Open(path);
    ASSERT_TRUE(capture->Texts(LogType::Error).empty()) << "round " << round;
    ASSERT_EQ(store->CheckIntegrity(), "ok") << "round " << round;
    const std::int32_t stored = StoredCounter(*store);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "round " << round;
    ASSERT_TRUE(stored == acked || stored == acked + 1)
        << "round " << round << ": stored " << stored << ", last acknowledged " << acked;
    inFlightFound += stored == acked + 1;
    verified = stored;
  }
  std::cout << rounds << " kills, " << acknowledged << " saves acknowledged, " << inFlightFound
            << " found the save in flight already committed\n";
  EXPECT_GT(acknowledged, 0);
}
