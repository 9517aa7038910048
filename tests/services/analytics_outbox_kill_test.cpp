// The analytics outbox under SIGKILL: a child process pushes events while the
// app-events SDK is not ready (each stored at once, then acknowledged through
// a pipe), makes the SDK ready and flushes; the parent kills it after a
// random number of acknowledgements, 200 times, so kills land in pushes, in
// the flush and after it. A last run flushes what is left. Every
// acknowledged event reaches app_events.jsonl exactly once, and no event
// twice. No sleeps: the kills follow the acknowledgements.
// vexa-test: timeout=600
#include "Engine/Core/Log.h"
#include "Engine/Json/JsonDocument.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Random/SeededRandom.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Text/Concat.h"
#include "Services/Analytics/FBAnalyticEvent.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "support/RunProcess.h"
#include "support/SdkHarness.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRounds = 200;
constexpr int kEvents = 4; // pushed per round

std::string EventName(int round, int i) { // Concat: GCC 12 -Wrestrict false positive with +
  return Engine::Concat({"r", std::to_string(round), "e", std::to_string(i)});
}

// One run: `events` pushes before the SDK is ready, then the SDK made ready
// and the flush; an acknowledgement after each step (the event's number,
// then kEvents once ready, kEvents + 1 once flushed).
[[noreturn]] void PushAndFlush(const std::string& dir, int round, int events, int ackFd) {
  try {
    Engine::Log::ClearSinks();
    Engine::Application::SetDataPath(dir);
    Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(dir));
    Vexa::FBAnalyticEvent sink(std::make_shared<Vexa::AnalyticsOutbox>(
        std::make_shared<Vexa::PrefsModule>(std::make_shared<Vexa::JsonSerializerModule>())));
    Engine::AppEventsSdk& sdk = Engine::AppEventsSdk::Instance();
    sdk.Reset();
    for (std::int32_t i = 0; i < events; ++i) {
      sink.PushEvent(EventName(round, i), 1, {{"round", round}});
      if (Engine::PlayerPrefs::LastSaveFailed()) _exit(3);
      if (write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    sdk.Init({});
    sdk.WaitForInit(); // no delay: ready once its thread has run
    for (std::int32_t step : {kEvents, kEvents + 1}) { // ready, then flushed
      if (step == kEvents + 1) sink.PushCachedEvents();
      if (write(ackFd, &step, sizeof step) != sizeof step) _exit(4);
    }
    _exit(0);
  } catch (...) {
    _exit(5);
  }
}

// The acknowledgements the child wrote before it died (or ended).
std::vector<std::int32_t> ReadAcks(int fd, int upTo) {
  std::vector<std::int32_t> acks;
  std::int32_t value = 0;
  while (upTo < 0 || static_cast<int>(acks.size()) < upTo) {
    const ssize_t n = read(fd, &value, sizeof value);
    if (n == sizeof value) acks.push_back(value);
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  return acks;
}

// The names of the whole lines of the outbox file.
std::map<std::string, int> DeliveredNames(const std::string& path) {
  std::map<std::string, int> names;
  for (const auto& line : VexaTest::ReadLines(path)) {
    try {
      const Engine::JsonDocument document(line);
      names[std::string(document.Root().MemberValue(0).AsString())]++;
    } catch (const Engine::JsonError&) {
      // a line a kill cut short
    }
  }
  return names;
}
} // namespace

TEST(AnalyticsOutboxKill, EveryStoredEventIsDeliveredExactlyOnceAcrossKills) {
  VexaTest::ScopedSdks sdks; // the parent's SDK stays idle: no threads before the forks
  const std::string dir = VexaTest::MakeTempDir("outbox-kill");
  Engine::SeededRandom rng(20270104);
  std::set<std::string> stored;
  int killedInFlush = 0; // after the ready acknowledgement, before the flushed one
  for (int round = 0; round <= kRounds; ++round) {
    const bool last = round == kRounds; // pushes nothing, runs to its end
    const auto child =
        VexaTest::ForkWithPipe([&](int ackFd) { PushAndFlush(dir, round, last ? 0 : kEvents, ackFd); });
    const pid_t pid = child.pid;
    ASSERT_GE(pid, 0);
    auto acks = ReadAcks(child.readFd, last ? -1 : rng.Next(0, kEvents + 3));
    if (!last) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    for (auto more : ReadAcks(child.readFd, -1)) acks.push_back(more);
    close(child.readFd);
    if (last) ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last run failed";
    else ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "round " << round << " stopped by itself, code " << WEXITSTATUS(status);
    for (auto ack : acks)
      if (ack < kEvents) stored.insert(EventName(round, ack));
    killedInFlush += !last && !acks.empty() && acks.back() == kEvents && WIFSIGNALED(status);
  }
  Engine::Application::SetDataPath(dir);
  const auto delivered = DeliveredNames(Engine::AppEventsSdk::Instance().OutboxPath());
  for (const auto& name : stored) {
    const auto found = delivered.find(name);
    EXPECT_TRUE(found != delivered.end() && found->second == 1)
        << name << " delivered " << (found == delivered.end() ? 0 : found->second) << " times";
  }
  for (const auto& [name, count] : delivered) EXPECT_EQ(count, 1) << name;
  EXPECT_GT(killedInFlush, 0);
  std::cout << kRounds << " kills, " << stored.size() << " events stored, " << delivered.size() << " delivered, "
            << killedInFlush << " kills between the SDK ready and the flush done\n";
}
