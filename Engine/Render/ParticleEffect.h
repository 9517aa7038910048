// Particle effects as data: emission parameters and the play state. The
// window simulates and draws the particles from these; headless the effect
// only keeps time. A play emits `count` particles spread over `duration`
// (all at once when it is zero); each lives `lifetime` seconds. Placed by the
// object's transform (its local position within the parent).
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"

namespace Engine {

struct ParticleEmission {
  Color color = Color::White();
  int count = 30;          // particles per play (per loop when looping)
  float lifetime = 1.0f;   // seconds each particle lives
  float speed = 5.0f;      // start speed, world units per second
  float size = 0.2f;       // start size, world units
  float duration = 0.0f;   // seconds over which a play emits
  bool loop = false;       // start the play again every `duration` seconds until stopped
};

class ParticleEffect final : public ComponentOf<ParticleEffect> {
public:
  ParticleEffect() = default;
  explicit ParticleEffect(const ParticleEmission& emission) { SetEmission(emission); }

  const ParticleEmission& emission() const { return m_emission; }
  // Negative counts and times read as zero.
  void SetEmission(const ParticleEmission& emission);
  bool playOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool on) { m_playOnAwake = on; }

  // Starts (or restarts) the effect from its beginning.
  void Play();
  // Ends emission at once; the effect is no longer playing.
  void Stop();
  // True from Play until the last particle of a one-shot play dies, or until
  // Stop; a looping effect plays until stopped.
  bool IsPlaying() const { return m_playing; }
  // Game seconds since the last Play.
  float time() const { return m_time; }

  void Awake() override;
  void Update() override;

private:
  ParticleEmission m_emission;
  bool m_playOnAwake = false;
  bool m_playing = false;
  float m_time = 0.0f;
};

} // namespace Engine
