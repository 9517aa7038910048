// Where an effect's particles are at its current play time, computed afresh
// each frame from the emission settings (no particle state is kept): each
// particle leaves the origin at its emission time in its own direction,
// slows under a light gravity, shrinks and fades out over its lifetime.
// Directions come from a hash of the seed and the particle's number, so the
// same effect looks the same every run.
#pragma once
#include "Engine/Graphics/RenderList.h"
#include "Engine/Render/ParticleEffect.h"

#include <cstdint>
#include <vector>

namespace Engine {

inline constexpr float kParticleGravity = 4.0f; // m/s^2, downwards

void AppendParticles(const ParticleEmission& emission, float playTime, bool playing, Vec3 origin,
                     std::uint32_t seed, std::vector<ParticleDraw>& out);

} // namespace Engine
