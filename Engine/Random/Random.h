// The platform's global random generator: one sequence shared by everything
// that draws from it, reseedable. Main thread only.
#pragma once
#include <cstdint>

namespace Engine::Random {

// Restarts the global sequence from `seed`. Until the first call the generator
// is seeded from the clock.
void InitState(std::int64_t seed);
// Uniform in [min, max] with both ends included (also when min > max).
float Range(float min, float max);
// Uniform integer from min included to max excluded: in [min, max) when
// min < max, in (max, min] when min > max; min when they are equal.
int Range(int min, int max);
// Uniform in [0, 1] with both ends included.
float Value();

} // namespace Engine::Random
