// Static shortcuts to the current tween system: start a tween on a transform
// or a UI rectangle, kill by target, kill all.
#pragma once
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenSystem.h"

namespace Engine::Tweens {

// World height of `target` to `worldY` over `duration` game seconds (out-quad).
Tween MoveY(Transform& target, float worldY, float duration);
Tween Move(Transform& target, Vec3 worldPosition, float duration);
Tween AnchorPos(RectTransform& target, Vec2 anchoredPosition, float duration);
Tween AnchorPosY(RectTransform& target, float anchoredY, float duration);

int Kill(const Object& target, bool complete = false);
// Ends every tween (with `complete`, each jumps to its end first). Does
// nothing when no tween system exists.
void KillAll(bool complete = false);

} // namespace Engine::Tweens
