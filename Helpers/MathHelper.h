// Integer clamping, component-wise vector arithmetic, and random indices
// weighted by ratios or avoiding used ones, all drawn from the engine's global
// generator.
#pragma once
#include "Engine/Math/Vector.h"

#include <span>
#include <vector>

class MathHelper {
public:
  // `value` raised to `min`, then lowered to `max` (so `max` wins when min > max).
  static int ClampInt(int value, int min, int max);
  // a + b, held at the int range's ends instead of overflowing.
  static int SaturatingAdd(int a, int b);
  static Engine::Vec3 DivideVector(Engine::Vec3 a, Engine::Vec3 b);
  static Engine::Vec3 MultiplyVector(Engine::Vec3 a, Engine::Vec3 b);
  // Restarts the engine's global generator.
  static void SetRandomSeed(int seed);

  // An index chosen with probability proportional to its positive weight
  // (a float draw in [0, sum of all weights]); with no weights, or none
  // positive that the draw reaches, a uniform index in [0, itemLength).
  // Throws std::invalid_argument when that fallback has no items.
  static int GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength);
  static int GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength);
  // A uniform index in [0, itemCount) that `listUsed` does not hold; throws
  // std::out_of_range when there is none. `listUsed` is not changed.
  static int GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount);

private:
  template <class Weight> static int IndexByRatios(std::span<const Weight> ratio, int itemLength);
  // Scratch space of GetRandomIndexByList, cleared at every use.
  static std::vector<int> listTemp;
};
