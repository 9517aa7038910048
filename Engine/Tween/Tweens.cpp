// Static tween shortcuts over the current tween system.
#include "Engine/Tween/Tweens.h"

namespace Engine::Tweens {

// Starting a tween goes through Current, which throws std::logic_error when no system exists, as
// there would be no tween to return. The kills ask HasCurrent first, so without a system Kill
// returns 0 and KillAll does nothing.
Tween MoveY(Transform& target, float worldY, float duration) {
  return TweenSystem::Current().MoveY(target, worldY, duration);
}
Tween Move(Transform& target, Vec3 worldPosition, float duration) {
  return TweenSystem::Current().Move(target, worldPosition, duration);
}
Tween AnchorPos(RectTransform& target, Vec2 anchoredPosition, float duration) {
  return TweenSystem::Current().AnchorPos(target, anchoredPosition, duration);
}
Tween AnchorPosY(RectTransform& target, float anchoredY, float duration) {
  return TweenSystem::Current().AnchorPosY(target, anchoredY, duration);
}

int Kill(const Object& target, bool complete) {
  return TweenSystem::HasCurrent() ? TweenSystem::Current().Kill(target, complete) : 0;
}

void KillAll(bool complete) {
  if (TweenSystem::HasCurrent()) TweenSystem::Current().KillAll(complete);
}

} // namespace Engine::Tweens
