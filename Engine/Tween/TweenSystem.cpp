// Tween bookkeeping: start, advance with loops and easing, finish, kill.
// Entries live in one vector that is compacted in place between frames.
#include "Engine/Tween/TweenSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
// Start appends an entry to m_entries, AfterUpdate advances it and writes its value to the target,
// and Finish or a kill only marks it dead. Dead entries stay in place until Compact erases them
// before and after the advancing loop, so indexes hold while completion calls start or kill
// tweens. Handles reach their entries by id through Find. Constructing a system makes it current
// and remembers the one before it.
TweenSystem* g_current = nullptr;
// Counting starts at 1 because an id of 0 marks an empty handle.
std::uint64_t g_nextId = 1; // ids are unique across systems, so stale handles never match
} // namespace

TweenSystem::TweenSystem() : m_previous(g_current) {
  m_entries.reserve(64);
  g_current = this;
}

TweenSystem::~TweenSystem() {
  if (g_current == this) g_current = m_previous;
}

TweenSystem& TweenSystem::Current() {
  if (!g_current) throw std::logic_error("No tween system exists: create an Engine::Runner first");
  return *g_current;
}

bool TweenSystem::HasCurrent() { return g_current != nullptr; }

// --- starting ----------------------------------------------------------------

Tween TweenSystem::Start(Object& target, const Object& owner, Property property, Vec3 to, float duration) {
  Entry e;
  e.id = g_nextId++;
  e.target = &target;
  e.owner = &owner;
  e.property = property;
  e.to = to;
  // A NaN or infinite duration becomes 0, which AfterUpdate finishes on the tween's first advance.
  e.duration = std::isfinite(duration) ? duration : 0.0f;
  m_entries.push_back(std::move(e));
  return Tween(m_entries.back().id);
}

Tween TweenSystem::MoveY(Transform& target, float worldY, float duration) {
  // Single-axis tweens carry their number in x whatever axis they drive; Read and Write use the
  // same slot.
  return Start(target, target.gameObject(), Property::PositionY, {worldY, 0, 0}, duration);
}

Tween TweenSystem::Move(Transform& target, Vec3 worldPosition, float duration) {
  return Start(target, target.gameObject(), Property::Position, worldPosition, duration);
}

Tween TweenSystem::AnchorPos(RectTransform& target, Vec2 anchoredPosition, float duration) {
  return Start(target, target.gameObject(), Property::AnchorPos, {anchoredPosition.x, anchoredPosition.y, 0},
               duration);
}

Tween TweenSystem::AnchorPosY(RectTransform& target, float anchoredY, float duration) {
  return Start(target, target.gameObject(), Property::AnchorPosY, {anchoredY, 0, 0}, duration);
}

// --- values ------------------------------------------------------------------

Vec3 TweenSystem::Read(const Entry& e) const {
  switch (e.property) {
  case Property::PositionY: return {static_cast<Transform*>(e.target.GetUnchecked())->position().y, 0, 0};
  case Property::Position: return static_cast<Transform*>(e.target.GetUnchecked())->position();
  case Property::AnchorPos: {
    const Vec2 a = static_cast<RectTransform*>(e.target.GetUnchecked())->anchoredPosition();
    return {a.x, a.y, 0};
  }
  case Property::AnchorPosY: return {static_cast<RectTransform*>(e.target.GetUnchecked())->anchoredPosition().y, 0, 0};
  }
  return {};
}

void TweenSystem::Write(const Entry& e, Vec3 v) const {
  switch (e.property) {
  case Property::PositionY: {
    auto* t = static_cast<Transform*>(e.target.GetUnchecked());
    Vec3 p = t->position();
    // The tweened height sits in v.x. The other two axes are read afresh on each write, so
    // movement made elsewhere along them survives.
    p.y = v.x;
    t->SetPosition(p);
    return;
  }
  case Property::Position: static_cast<Transform*>(e.target.GetUnchecked())->SetPosition(v); return;
  case Property::AnchorPos: static_cast<RectTransform*>(e.target.GetUnchecked())->SetAnchoredPosition({v.x, v.y}); return;
  case Property::AnchorPosY: {
    auto* r = static_cast<RectTransform*>(e.target.GetUnchecked());
    r->SetAnchoredPosition({r->anchoredPosition().x, v.x});
    return;
  }
  }
}

Vec3 TweenSystem::ValueAt(const Entry& e) const {
  const float p = e.duration > 0.0f ? e.elapsed / e.duration : 1.0f;
  // Odd Yoyo runs feed 1 - p to the curve: a quarter of the way into run 1 evaluates 0.75, so the
  // run retraces the previous one, easing included.
  const bool backward = e.loopType == LoopType::Yoyo && e.run % 2 == 1;
  return Lerp(e.from, e.to, Evaluate(e.ease, backward ? 1.0f - p : p));
}

// --- advancing ---------------------------------------------------------------

void TweenSystem::Finish(Entry& e) {
  // Marked first, so a completion call that kills this tween again finds nothing and can't finish
  // it twice.
  e.dead = true;
  // A destroyed target gets neither a write nor a completion call.
  if (!e.target) return;
  // A tween killed before its first advance has no start value yet, and a backward end needs one.
  if (!e.started) {
    e.from = Read(e);
    e.started = true;
  }
  // Loops of 0 and 1 both give last run 0. With Yoyo, 2 loops end on run 1, which goes backward,
  // so the final value is `from`; 3 loops end on run 2, at `to`. An endless tween ends with the
  // run it is in.
  const int lastRun = e.loops < 0 ? e.run : std::max(1, e.loops) - 1;
  const bool endsBackward = e.loopType == LoopType::Yoyo && lastRun % 2 == 1;
  Write(e, endsBackward ? e.from : e.to);
  if (!e.onComplete) return;
  auto call = std::move(e.onComplete); // `e` may move if the call starts tweens
  e.onComplete = nullptr;
  CallGuarded(e.owner, call);
}

void TweenSystem::AfterUpdate(float deltaTime) {
  Compact();
  // While this is above zero Compact does nothing, so a nested AfterUpdate can't shift entries
  // under the loop's index.
  ++m_advancing;
  const std::size_t count = m_entries.size(); // tweens started now begin next frame
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = m_entries[i];
    if (e.dead) continue;
    if (!e.target) {
      e.dead = true; // the target is gone: end without a word
      continue;
    }
    if (!e.started) {
      e.from = Read(e);
      e.started = true;
    }
    // Finishes even an endless tween at once, and keeps a zero duration out of the division below.
    if (e.duration <= 0.0f) {
      Finish(e);
      continue;
    }
    e.elapsed += deltaTime;
    if (e.elapsed >= e.duration) {
      // One long frame can span several runs: with a duration of 0.5 and 1.25 elapsed, runsDone is
      // 2 and 0.25 is left for the current run. At run 0 of 3 loops, 0 + 2 is below 3, so the
      // tween goes on in run 2.
      const double runsDone = std::floor(static_cast<double>(e.elapsed) / e.duration);
      if (e.loops >= 0 && e.run + runsDone >= std::max(1, e.loops)) {
        Finish(e);
        continue;
      }
      // Endless tweens keep only the parity of the run, which is all Yoyo needs: run 1 with 3 runs
      // done becomes (1 + 1) % 2 = 0. The counter can't overflow that way; for finite loops the
      // check above already bounds it.
      const auto advance = static_cast<int>(e.loops < 0 ? std::fmod(runsDone, 2.0) : runsDone);
      e.run = e.loops < 0 ? (e.run + advance) % 2 : e.run + advance;
      e.elapsed = static_cast<float>(static_cast<double>(e.elapsed) - runsDone * e.duration);
    }
    Write(e, ValueAt(e));
  }
  --m_advancing;
  Compact();
}

void TweenSystem::Compact() {
  if (m_advancing > 0) return;
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; }),
                  m_entries.end());
}

// --- handles and kills -------------------------------------------------------

TweenSystem::Entry* TweenSystem::Find(std::uint64_t id) {
  // The pointer returned holds only until m_entries grows or is compacted, so use it at once and
  // don't store it.
  for (auto& e : m_entries)
    if (e.id == id && !e.dead) return &e;
  return nullptr;
}

const TweenSystem::Entry* TweenSystem::Find(std::uint64_t id) const {
  for (auto& e : m_entries)
    if (e.id == id && !e.dead) return &e;
  return nullptr;
}

bool TweenSystem::IsActive(std::uint64_t id) const {
  const Entry* e = Find(id);
  // A destroyed target reads as inactive here even before AfterUpdate has marked the entry dead.
  return e && e->target;
}

void TweenSystem::SetEase(std::uint64_t id, Ease ease) {
  if (Entry* e = Find(id)) e->ease = ease;
}

void TweenSystem::SetLoops(std::uint64_t id, int loops, LoopType type) {
  if (Entry* e = Find(id)) {
    e->loops = loops < 0 ? -1 : loops;
    e->loopType = type;
  }
}

void TweenSystem::SetOnComplete(std::uint64_t id, std::function<void()> call) {
  if (Entry* e = Find(id)) e->onComplete = std::move(call);
}

void TweenSystem::Kill(std::uint64_t id, bool complete) {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (e.id != id || e.dead) continue;
    if (complete) Finish(e);
    else e.dead = true;
    // Ids are unique, so the search can stop; `e` may also be stale by now if a completion call
    // started tweens.
    return;
  }
}

int TweenSystem::Kill(const Object& target, bool complete) {
  int killed = 0;
  // Fixed before the loop, so tweens that completion calls append are not killed along with the
  // old ones.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = m_entries[i];
    // A component matches the tweens that drive it, a game object those of its components: a Move
    // and an AnchorPos on one object both match that object. Entries with a destroyed target are
    // not counted.
    if (e.dead || !e.target || (e.target.Get() != &target && e.owner != &target)) continue;
    ++killed;
    if (complete) Finish(m_entries[i]);
    else e.dead = true;
  }
  return killed;
}

void TweenSystem::KillAll(bool complete) {
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (m_entries[i].dead) continue;
    if (complete) Finish(m_entries[i]);
    else m_entries[i].dead = true;
  }
}

std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                                [](const Entry& e) { return !e.dead && e.target; }));
}

} // namespace Engine
