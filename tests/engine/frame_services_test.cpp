// The runner's frame services: components read this frame's input in Update,
// and HTTP completions run on the main thread inside a frame.
#include "Engine/Runtime/Runner.h"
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

TEST(FrameServices, HttpCallbackRunsInsideAFrame) {
  VexaTest::LoopbackServer server;
  server.Get("/ping", VexaTest::LoopbackReply{200, "pong"});
  ASSERT_TRUE(server.Start());
  Runner runner;
  std::string body;
  std::thread::id callbackThread;
  auto request = Http::Get(server.Url("/ping"), {}, [&](const HttpRequest& r) {
    body = r.Text();
    callbackThread = std::this_thread::get_id();
  });
  for (int i = 0; i < 2000 && !request->IsDone(); ++i) {
    runner.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the peer is a real socket
  }
  EXPECT_EQ(body, "pong");
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
}
