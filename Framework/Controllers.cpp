// Storage of the controller registry and its misuse lines.
#include "Framework/Controllers.h"

#include "Engine/Core/Log.h"

#include <unordered_set>

// The one definition behind the header's templates, so every file that calls Add or Get shares the
// same map.
std::unordered_map<Vexa::detail::TypeKey, Engine::Ref<void>> Controllers::m_Dict;

void Controllers::LogAddNull() { Engine::Log::Error("add null controller"); }

void Controllers::LogMissing(Vexa::detail::TypeKey key, std::string (*name)(), bool destroyed) {
  // One set serves all types, because this function is not a template. A type stays in it for
  // good: if it registers after a miss and is later destroyed, that second loss logs nothing.
  static std::unordered_set<Vexa::detail::TypeKey> reported;
  if (reported.count(key)) return; // no allocation on a repeated miss
  reported.insert(key);
  Engine::Log::Warning("Controllers: Get<" + name() + "> is null: " +
                       (destroyed ? std::string("the registered one was destroyed")
                                  : std::string("none is registered (a controller registers itself in "
                                                "LocateController, at discovery under an EventController)")) +
                       "; said once per type");
}
