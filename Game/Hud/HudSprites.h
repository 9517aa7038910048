// The HUD's shapes, drawn once into small textures from distance functions
// (anti-aliased edges, white on clear, tinted by the images): a disc, a ring,
// a rounded box and its outline, and a pointing hand for the first-level hint.
#pragma once
#include "Engine/Render/Sprite.h"

#include <memory>

namespace Vexa::HudSprites {

std::shared_ptr<Engine::Sprite> Disc();
// A ring `thickness` of its radius wide.
std::shared_ptr<Engine::Sprite> Ring(float thickness = 0.22f);
std::shared_ptr<Engine::Sprite> RoundedBox();
std::shared_ptr<Engine::Sprite> RoundedOutline();
// A hand pointing up, its fingertip at the top centre.
std::shared_ptr<Engine::Sprite> Hand();

} // namespace Vexa::HudSprites
