// The runner's frame services: components read this frame's input in Update;
// HTTP completions run on the main thread inside a frame; headless frames and
// the quit wait for requests in flight.
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Http/Http.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Engine;

namespace {
struct PressWatcher : ComponentOf<PressWatcher> {
  std::vector<std::int64_t> downFrames;
  Vec3 lastDownAt{};
  void Update() override {
    if (Input::GetMouseButtonDown(0)) {
      downFrames.push_back(Time::frameCount());
      lastDownAt = Input::mousePosition();
    }
  }
};
} // namespace

TEST(FrameServices, UpdateSeesTheScriptedPressOnce) {
  Runner runner;
  auto* watcher = GameObject::Create("w")->AddComponent<PressWatcher>();
  runner.Step(); // Start
  auto source = std::make_shared<ScriptedInputSource>();
  source->Press({100, 200}).Hold(3).Release();
  Input::SetSource(source);
  runner.StepFrames(6);
  ASSERT_EQ(watcher->downFrames.size(), 1u);
  EXPECT_EQ(watcher->lastDownAt.x, 100.0f);
  EXPECT_EQ(watcher->lastDownAt.y, 200.0f);
}

// The peer answers a quarter second after the request arrives; the frames
// wait for it, so it lands within a second of simulated time.
TEST(FrameServices, HeadlessFramesWaitForTheNetworkAndCallbacksRunInsideAFrame) {
  VexaTest::LoopbackServer server;
  server.Get("/slow", VexaTest::Delayed(std::chrono::milliseconds(250), {200, "pong"}));
  ASSERT_TRUE(server.Start());
  Runner runner;
  std::string body;
  double arrivedAt = 0;
  std::thread::id callbackThread;
  auto request = Http::Get(server.Url("/slow"), {}, [&](const HttpRequest& r) {
    body = r.Text();
    arrivedAt = Time::unscaledTime();
    callbackThread = std::this_thread::get_id();
  });
  for (int i = 0; i < 60 && !request->IsDone(); ++i) runner.Step();
  EXPECT_EQ(body, "pong");
  EXPECT_GE(arrivedAt, 0.2); // simulated time ran no faster than the peer
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

namespace {
// Whether each request was done when the quit call came.
struct QuitWatcher : ComponentOf<QuitWatcher> {
  std::vector<std::shared_ptr<HttpRequest>> requests;
  std::vector<bool> doneAtQuit;
  void OnApplicationQuit() override {
    for (const auto& r : requests) doneAtQuit.push_back(r->IsDone());
  }
};
} // namespace

// A quit lets requests with a time limit finish (by reply or by the limit);
// one without a limit is not waited for.
TEST(FrameServices, QuitWaitsForRequestsInFlightUpToTheirTimeLimits) {
  VexaTest::LoopbackServer server;
  server.Get("/slow", VexaTest::Delayed(std::chrono::milliseconds(250), {200, "late"}));
  ASSERT_TRUE(server.Start());
  VexaTest::LoopbackPort silent(VexaTest::LoopbackPort::Kind::Silent);
  Runner runner;
  auto* watcher = GameObject::Create("w")->AddComponent<QuitWatcher>();
  runner.Step();
  HttpOptions limited;
  limited.timeoutSeconds = 5;
  HttpOptions brief;
  brief.timeoutSeconds = 0.3;
  watcher->requests = {Http::Get(server.Url("/slow"), limited), Http::Get(silent.Url("/x"), brief),
                       Http::Get(silent.Url("/y"))};
  runner.Step();
  runner.Quit();
  ASSERT_EQ(watcher->doneAtQuit, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(watcher->requests[0]->Text(), "late");
  EXPECT_TRUE(watcher->requests[1]->IsNetworkError()); // its time limit ended it
}
