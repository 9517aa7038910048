// The registered record writers and the single save over them.
#include "Framework/SavePoint.h"

#include "Engine/Prefs/PlayerPrefs.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Vexa {
namespace {
struct Writer {
  std::shared_ptr<Engine::Lifetime> owner;
  const Engine::Object* object;
  std::function<void()> write;
};

std::vector<Writer>& Writers() {
  static std::vector<Writer> writers;
  return writers;
}

void ForgetDead() {
  auto& writers = Writers();
  std::erase_if(writers, [](const Writer& w) { return !w.owner || !w.owner->alive; });
}
} // namespace

void SavePoint::Add(const Engine::Object& owner, std::function<void()> write) {
  ForgetDead();
  auto& writers = Writers();
  std::erase_if(writers, [&owner](const Writer& w) { return w.object == &owner; });
  writers.push_back({owner.LifetimeToken(), &owner, std::move(write)});
}

bool SavePoint::Save() {
  ForgetDead();
  // A writer may register or die while the others write: walk a copy.
  const std::vector<Writer> writers = Writers();
  for (const Writer& w : writers)
    if (w.owner->alive && w.write) w.write();
  return Engine::PlayerPrefs::Save();
}

} // namespace Vexa
