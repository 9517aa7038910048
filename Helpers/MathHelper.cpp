// MathHelper over the engine's global generator.
#include "Helpers/MathHelper.h"

#include "Engine/Random/Random.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

// Does small integer and vector arithmetic and picks random indices. Both weighted overloads go
// through IndexByRatios, which walks the running sum of the weights and falls back to a uniform
// draw. GetRandomIndexByList gathers the unused indices in listTemp, a buffer shared by its calls.
// SetRandomSeed restarts the generator behind both kinds of pick.
std::vector<int> MathHelper::listTemp;

int MathHelper::ClampInt(int value, int min, int max) {
  if (value < min) value = min;
  if (value > max) value = max;
  return value;
}

Engine::Vec3 MathHelper::DivideVector(Engine::Vec3 a, Engine::Vec3 b) {
  return {a.x / b.x, a.y / b.y, a.z / b.z};
}

Engine::Vec3 MathHelper::MultiplyVector(Engine::Vec3 a, Engine::Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

int MathHelper::SaturatingAdd(int a, int b) {
  // Comparing with max - b keeps the test itself from overflowing: for a = 2147483640 and b = 10
  // the limit is 2147483637, so the int maximum is returned.
  if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
  if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
  return a + b;
}

void MathHelper::SetRandomSeed(int seed) { Engine::Random::InitState(seed); }

template <class Weight> int MathHelper::IndexByRatios(std::span<const Weight> ratio, int itemLength) {
  if (!ratio.empty()) {
    float total = 0.0f;
    for (const Weight weight : ratio)
      total += static_cast<float>(weight);
    const float r = Engine::Random::Range(0.0f, total);
    float running = 0.0f;
    for (std::size_t i = 0; i < ratio.size(); ++i) {
      const auto weight = static_cast<float>(ratio[i]);
      // Skipping a zero weight keeps a draw of exactly 0 from choosing it. With weights {0, 3, 1},
      // a draw of 3.5 passes 3 and stops at 4, index 2.
      if (weight <= 0.0f) continue;
      running += weight;
      if (r <= running) return static_cast<int>(i);
    }
  }
  if (itemLength <= 0)
    throw std::invalid_argument("GetRandomIndexByRatioList: no weight was drawn and itemLength is " +
                                std::to_string(itemLength));
  return Engine::Random::Range(0, itemLength);
}

int MathHelper::GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength) {
  return IndexByRatios(ratio, itemLength);
}

int MathHelper::GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength) {
  return IndexByRatios(ratio, itemLength);
}

int MathHelper::GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount) {
  listTemp.clear();
  for (int i = 0; i < itemCount; ++i)
    if (std::find(listUsed.begin(), listUsed.end(), i) == listUsed.end()) listTemp.push_back(i);
  if (listTemp.empty())
    throw std::out_of_range("GetRandomIndexByList: every index below " + std::to_string(itemCount) +
                            " is used");
  // The draw picks a position in listTemp: with 0 and 2 used out of 4 it holds {1, 3}, and
  // position 1 returns 3.
  return listTemp[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(listTemp.size())))];
}
