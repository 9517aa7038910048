// vexa-test: alloc-counter
// A dragged frame of the real game allocates nothing: the far pillar's
// collider moves within the line's body in place, the rope's length follows
// inside the room it already has, the HUD's texts stay as they are. The
// script of finger moves is queued before the count (its queue allocates).
#include "support/AllocCounter.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using DragAlloc = VexaTest::GameSceneTest;

TEST_F(DragAlloc, DraggedFramesAllocateNothing) {
  input->Press(Screen({-2, 0, 0}));
  runner->Step();
  float x = -2;
  auto queueSweep = [&] {
    for (int i = 0; i < 240; ++i) {
      x = x > 2 ? -2 : x + 0.02f;
      input->MoveTo(Screen({x, 0, 1}));
    }
  };
  queueSweep(); // the rope reaches its longest, scratch buffers their sizes
  runner->StepFrames(240);
  ASSERT_TRUE(game->m_IsDragging);
  queueSweep();
  VexaTest::AllocationScope scope;
  runner->StepFrames(240);
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_NEAR(game->m_ListLine[0]->m_TransEnd->position().x, x, 0.05f);
}

} // namespace
