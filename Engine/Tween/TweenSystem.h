// Runs the tweens of a player loop on game time: an engine system advanced
// after Update each frame. The newest system is current; the static calls of
// Tweens.h start tweens on it. A tween whose target is destroyed ends
// silently. Running tweens allocate nothing per frame.
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Math/Vector.h"
#include "Engine/Tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class RectTransform;
class Transform;

class TweenSystem final : public EngineSystem {
public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The current tween system; throws std::logic_error when none exists.
  static TweenSystem& Current();
  static bool HasCurrent();

  // The start value is read when the tween first advances (or completes).
  Tween MoveY(Transform& target, float worldY, float duration);
  Tween Move(Transform& target, Vec3 worldPosition, float duration);
  Tween AnchorPos(RectTransform& target, Vec2 anchoredPosition, float duration);
  Tween AnchorPosY(RectTransform& target, float anchoredY, float duration);

  // Kills the tweens driving `target` (a transform, rectangle or their game
  // object); returns how many.
  int Kill(const Object& target, bool complete = false);
  void KillAll(bool complete = false);
  std::size_t ActiveCount() const;

  // Advances every tween by `deltaTime` game seconds (the loop calls this).
  void AfterUpdate(float deltaTime) override;

  // Handle operations (see Tween).
  bool IsActive(std::uint64_t id) const;
  void SetEase(std::uint64_t id, Ease ease);
  void SetLoops(std::uint64_t id, int loops, LoopType type);
  void SetOnComplete(std::uint64_t id, std::function<void()> call);
  void Kill(std::uint64_t id, bool complete);

private:
  enum class Property : std::uint8_t { PositionY, Position, AnchorPos, AnchorPosY };
  struct Entry {
    std::uint64_t id = 0;
    Ref<Object> target;
    const Object* owner = nullptr; // the target's game object
    Property property = Property::PositionY;
    Vec3 from{}, to{};
    float duration = 0.0f;
    float elapsed = 0.0f; // within the current run
    int loops = 1;        // -1: forever
    int run = 0;          // index of the current run
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool started = false;
    bool dead = false;
    std::function<void()> onComplete;
  };

  Tween Start(Object& target, const Object& owner, Property property, Vec3 to, float duration);
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  Vec3 Read(const Entry& e) const;
  void Write(const Entry& e, Vec3 value) const;
  Vec3 ValueAt(const Entry& e) const;
  // Jumps to the end, marks the tween dead and calls its completion call.
  void Finish(Entry& e);
  void Compact();

  std::vector<Entry> m_entries;
  int m_advancing = 0;
  TweenSystem* m_previous = nullptr;
};

} // namespace Engine
