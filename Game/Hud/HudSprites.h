// The HUD's shapes, drawn once (when first shown) into small textures from
// distance functions (anti-aliased edges, white on clear, tinted by the
// images): a disc, a ring,
// a rounded box and its outline, a pointing hand for the first-level hint,
// a star for a level's score and a gear for the settings.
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
// A five-pointed star, a point up.
std::shared_ptr<Engine::Sprite> Star();
// A gear wheel with eight teeth and a hole.
std::shared_ptr<Engine::Sprite> Gear();

} // namespace Vexa::HudSprites
