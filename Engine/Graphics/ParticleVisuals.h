// Where an effect's particles are at its play time, computed afresh each
// frame from the emission settings and a seed (no particle state is kept,
// and the same effect looks the same every run).
#pragma once
#include "Engine/Graphics/RenderList.h"
#include "Engine/Render/ParticleEffect.h"

#include <cstdint>
#include <vector>

namespace Engine {

inline constexpr float kParticleGravity = 4.0f; // m/s^2, downwards

// Each particle leaves the origin at its emission time in its own direction,
// falls under a light gravity, shrinks and fades out over its lifetime.
void AppendParticles(const ParticleEmission& emission, float playTime, bool playing, Vec3 origin,
                     std::uint32_t seed, std::vector<ParticleDraw>& out);

} // namespace Engine
