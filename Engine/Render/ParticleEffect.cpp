// Particle effect play state on game time.
#include "Engine/Render/ParticleEffect.h"

#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine {

// Keeps an effect's emission values and its play clock. Values are bounded as they are set, Play
// rewinds the clock, and Update advances it only while playing, so a stopped effect keeps its last
// time.
void ParticleEffect::SetEmission(const ParticleEmission& e) {
  m_emission = e;
  auto clamp = [](float v) { return v > 0.0f ? v : 0.0f; }; // also turns NaN into 0
  m_emission.count = std::max(0, e.count);
  m_emission.lifetime = clamp(e.lifetime);
  m_emission.speed = clamp(e.speed);
  m_emission.size = clamp(e.size);
  m_emission.duration = clamp(e.duration);
}

void ParticleEffect::Awake() {
  if (m_playOnAwake) Play();
}

void ParticleEffect::Play() {
  m_playing = true;
  m_time = 0.0f;
}

void ParticleEffect::Stop() { m_playing = false; }

void ParticleEffect::Update() {
  if (!m_playing) return;
  m_time += Time::deltaTime();
  // A particle emitted at the end of the duration still lives its lifetime: duration 2 and
  // lifetime 1 end the play at 3 seconds.
  if (!m_emission.loop && m_time >= m_emission.duration + m_emission.lifetime) m_playing = false;
}

} // namespace Engine
