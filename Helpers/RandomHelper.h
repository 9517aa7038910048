// Draws from the engine's global generator, a one-off seeded draw, and a
// random point in a box.
#pragma once
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Vector.h"

class RandomHelper {
public:
  // The engine's integer draw in [min, max).
  static int Range(int min, int max);
  // The engine's float draw in [min, max], both ends included.
  static float Range(float min, float max);
  // The first draw in [min, max) of a generator seeded with `seed`: the same
  // arguments always give the same value. Throws std::invalid_argument when min > max.
  static int RangeWithSeed(int seed, int min, int max);
  // x, then y, then z, each a float draw of the engine's generator between
  // the box's minimum and maximum on that axis.
  static Engine::Vec3 RandomPointInBounds(const Engine::Bounds& bounds);
};
