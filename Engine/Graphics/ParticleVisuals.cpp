// Particle positions as a function of play time.
#include "Engine/Graphics/ParticleVisuals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
// Each step can be undone, so different inputs never share a result. Unsigned overflow simply
// wraps.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and can't round
// up to 1.
float Unit(std::uint32_t h) { return static_cast<float>(h >> 8) * (1.0f / 16777216.0f); }

// The particle `index` of play `play`, `age` seconds after its emission.
void Emit(const ParticleEmission& e, Vec3 origin, std::uint32_t seed, std::uint32_t key, float age,
          std::vector<ParticleDraw>& out) {
  const std::uint32_t h0 = Hash(seed ^ Hash(key)), h1 = Hash(h0), h2 = Hash(h1), h3 = Hash(h2);
  // The upward part is at least 0.25, so no particle starts sideways or down. The horizontal part
  // completes a unit vector: up = 0.6 gives side = 0.8.
  const float up = 0.25f + 0.75f * Unit(h0);
  const float phi = 2.0f * std::numbers::pi_v<float> * Unit(h1);
  const float side = std::sqrt(std::max(0.0f, 1.0f - up * up));
  const Vec3 dir{side * std::cos(phi), up, side * std::sin(phi)};
  const float speed = e.speed * (0.55f + 0.45f * Unit(h2));
  const float life = age / e.lifetime;
  const Vec3 p = origin + dir * (speed * age) + Vec3{0, -0.5f * kParticleGravity * age * age, 0};
  const float shade = 0.85f + 0.3f * Unit(h3);
  // Halfway through its life a particle has a quarter of its alpha and three quarters of its size.
  const float fade = (1.0f - life) * (1.0f - life);
  out.push_back({p, e.size * (1.0f - 0.5f * life),
                 {std::min(1.0f, e.color.r * shade), std::min(1.0f, e.color.g * shade),
                  std::min(1.0f, e.color.b * shade), e.color.a * fade}});
}
} // namespace

void AppendParticles(const ParticleEmission& e, float t, bool playing, Vec3 origin, std::uint32_t seed,
                     std::vector<ParticleDraw>& out) {
  if (!playing || e.count <= 0 || !(e.lifetime > 0.0f) || !(t >= 0.0f)) return;
  const float period = e.duration > 0.0f ? e.duration : e.lifetime;
  const long lastPlay = e.loop ? static_cast<long>(std::floor(t / period)) : 0;
  // Earlier plays may still have living particles. With t = 5, lifetime 2 and duration 1, plays 2
  // to 5 are visited, and the age test below drops the dead and the unborn.
  const long firstPlay = e.loop ? std::max(0L, static_cast<long>(std::floor((t - e.lifetime - e.duration) / period))) : 0;
  for (long play = firstPlay; play <= lastPlay; ++play) {
    const float start = static_cast<float>(play) * period;
    for (int i = 0; i < e.count; ++i) {
      // Emissions are spread evenly from the start of the play: 4 particles over 1 second leave at
      // 0, 0.25, 0.5 and 0.75. A zero duration emits them all at once.
      const float emitted = start + e.duration * static_cast<float>(i) / static_cast<float>(e.count);
      const float age = t - emitted;
      if (age < 0.0f || age >= e.lifetime) continue;
      Emit(e, origin, seed, static_cast<std::uint32_t>(play * 7919 + i), age, out);
    }
  }
}

} // namespace Engine
