// How smooth a rope line stays while it is dragged: a 3 m drag of the game's
// own finger path at 4, 8 and 16 m/s, counting the sag waves (runs of
// particles more than 1 cm below the straight line between the rope's ends)
// on every frame of the drag and of the hold after it.
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kWaveDepth = 0.01f;

// Runs of interior particles deeper than kWaveDepth below the chord.
int Waves(std::span<const Engine::Vec3> points) {
  if (points.size() < 3) return 0;
  const Engine::Vec3 a = points.front(), b = points.back();
  const float span = std::hypot(b.x - a.x, b.z - a.z);
  int waves = 0;
  bool inWave = false;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const float along = span > 1e-6f ? std::hypot(points[i].x - a.x, points[i].z - a.z) / span : 0.0f;
    const float chord = a.y + (b.y - a.y) * std::clamp(along, 0.0f, 1.0f);
    const bool deep = chord - points[i].y > kWaveDepth;
    if (deep && !inWave) ++waves;
    inWave = deep;
  }
  return waves;
}

class RopeDragWaves : public VexaTest::GameSceneTest {
protected:
  // The most waves seen on one frame while dragging 3 m at `speed` and holding.
  int MostWavesDragging(float speed);
};

int RopeDragWaves::MostWavesDragging(float speed) {
  auto& test = *this;
  auto& input = *test.input;
  const Engine::Vec3 from{-1.5f, 0, 0.5f};
  input.Press(test.Screen(from));
  test.runner->Step();
  const int frames = static_cast<int>(std::ceil(3.0f / speed * 60.0f));
  for (int i = 1; i <= frames; ++i)
    input.MoveTo(test.Screen(from + Engine::Vec3{3.0f * static_cast<float>(i) / static_cast<float>(frames), 0, 0}));
  input.Hold(60);
  int most = 0;
  while (!input.Finished()) {
    test.runner->Step();
    EXPECT_TRUE(test.game->m_IsDragging);
    if (test.game->m_ListLine.empty()) continue;
    most = std::max(most, Waves(test.game->m_ListLine[0]->m_Rope->Points()));
  }
  return most;
}

// A finger is at most 16 m/s fast; the rope keeps to its one sag wave.
TEST_F(RopeDragWaves, AtMostOneSagWaveAtAnyFingerSpeed) {
  for (float speed : {4.0f, 8.0f, 16.0f}) {
    Start(0);
    EXPECT_LE(MostWavesDragging(speed), 1) << speed << " m/s";
  }
}

} // namespace
