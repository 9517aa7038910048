// The main-thread dispatcher: drain order, actions queued while draining,
// failures inside actions, and many producer threads against one drainer.
// vexa-test: labels=threads
#include "Engine/Core/Log.h"
#include "Engine/Threading/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Engine;

TEST(MainThreadDispatcher, DrainsInOrderAndDefersWhatDrainingQueues) {
  MainThreadDispatcher d;
  d.Init();
  std::vector<int> ran;
  d.Enqueue([&] { ran.push_back(1); });
  d.Enqueue([&] {
    ran.push_back(2);
    d.Enqueue([&] { ran.push_back(4); });  // next drain
    d.RunOrEnqueue([&] { ran.push_back(3); }); // on the main thread: at once
  });
  d.Enqueue({}); // an empty action is ignored
  EXPECT_EQ(d.PendingCount(), 2u);

  d.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.PendingCount(), 1u);
  d.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MainThreadDispatcher, ThrowingActionIsLoggedAndTheRestRun) {
  ScopedLogCapture cap;
  MainThreadDispatcher d;
  d.Init();
  int ran = 0;
  d.Enqueue([] { throw std::runtime_error("boom"); });
  d.Enqueue([&] { ++ran; });
  d.Drain();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(cap->Texts(LogType::Exception).size(), 1u);
}

TEST(MainThreadDispatcher, DrainOnlyOnTheMainThreadAndNeverNested) {
  ScopedLogCapture cap;
  MainThreadDispatcher d;
  int ran = 0;
  d.Enqueue([&] { ++ran; });
  d.Drain(); // before Init no thread is the main one
  EXPECT_EQ(ran, 0);

  d.Init();
  std::thread other([&] {
    EXPECT_FALSE(d.IsMainThread());
    d.Drain();
  });
  other.join();
  EXPECT_EQ(ran, 0);

  d.Enqueue([&] { d.Drain(); });
  d.Drain();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(cap->Texts(LogType::Assert).size(), 3u);
}

// Producers queue numbered actions through both entry points while the main
// thread keeps draining; every action runs once, on the main thread, and each
// producer's actions run in the order it queued them.
TEST(MainThreadDispatcher, ManyProducersOneDrainer) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 5000;
  MainThreadDispatcher d;
  d.Init();
  const auto mainId = std::this_thread::get_id();

  std::vector<int> lastSeen(kThreads, -1); // touched only by actions (main thread)
  int outOfOrder = 0, offMain = 0, total = 0;
  std::atomic<int> producersDone{0};

  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        auto action = [&, t, i] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          if (i != lastSeen[t] + 1) ++outOfOrder;
          lastSeen[t] = i;
          ++total;
        };
        if (i % 2) d.Enqueue(action);
        else d.RunOrEnqueue(action);
      }
      producersDone.fetch_add(1);
    });
  }
  while (producersDone.load() < kThreads) d.Drain();
  for (auto& p : producers) p.join();
  d.Drain();

  EXPECT_EQ(total, kThreads * kPerThread);
  EXPECT_EQ(outOfOrder, 0);
  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(d.PendingCount(), 0u);
}
