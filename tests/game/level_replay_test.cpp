// The game's physics recorded while the solver plays levels (attempts lost
// and won, scenes of lines built and torn down) replays into a fresh world to
// the very floats the game's world ended on.
#include "Engine/Physics/PhysicsReplay.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Game/Autoplay/AutoplayRun.h"
#include "support/ReplayDifferences.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Vexa;

TEST(LevelReplay, TheSolversRunOverThreeLevelsReplaysToTheSameFloats) {
  AutoplayOptions options;
  options.firstLevel = 29;
  options.lastLevel = 31;
  options.aimError = 0; // each layout once: lost and won attempts without the sweep's length
  Pool::Set<PlayerSecret>(std::make_shared<PlayerSecret>());
  Engine::Runner* played = nullptr;
  Engine::PhysicsRecording log;
  std::vector<std::string> differences;
  std::size_t bodies = 0;
  const auto run = RunAutoplay(
      options, VexaTest::SourceDir() + "/assets/GameConfig.json", 300000, 20240607, {}, {},
      [&](Engine::Runner& runner) {
        played = &runner;
        runner.physics().world().StartRecording();
        return true;
      },
      {},
      [&] {
        Engine::PhysicsWorld& world = played->physics().world();
        log = world.StopRecording();
        Engine::PhysicsReplay replay(log);
        replay.Run();
        bodies = replay.world().BodyCount();
        differences = VexaTest::ReplayDifferences(world, replay);
      });
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.levels.size(), 3u);
  std::size_t destroyed = 0;
  for (const Engine::PhysicsCall& call : log.calls) destroyed += call.kind == Engine::PhysicsCallKind::DestroyBody;
  EXPECT_GT(destroyed, 10u); // lines and objects of the attempts came and went
  EXPECT_GT(bodies, 0u);
  EXPECT_GT(log.Steps(), 500u);
  for (const std::string& difference : differences) ADD_FAILURE() << difference;
}
