// Tween handle calls, forwarded to the current tween system.
#include "Engine/Tween/Tween.h"

#include "Engine/Tween/TweenSystem.h"

namespace Engine {

// Each call looks its entry up again by id in the current system, so a handle holds no pointer
// that could dangle. An id of 0 or a missing system turns a call into a no-op, and the setters
// still return the handle, so chains keep working.
bool Tween::IsActive() const { return m_id != 0 && TweenSystem::HasCurrent() && TweenSystem::Current().IsActive(m_id); }

Tween& Tween::SetEase(Ease ease) {
  if (m_id && TweenSystem::HasCurrent()) TweenSystem::Current().SetEase(m_id, ease);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (m_id && TweenSystem::HasCurrent()) TweenSystem::Current().SetLoops(m_id, loops, type);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
  if (m_id && TweenSystem::HasCurrent()) TweenSystem::Current().SetOnComplete(m_id, std::move(call));
  return *this;
}

void Tween::Kill(bool complete) {
  if (m_id && TweenSystem::HasCurrent()) TweenSystem::Current().Kill(m_id, complete);
}

} // namespace Engine
