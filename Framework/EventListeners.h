// A serialisable list of listener components, kept for scene data; nothing
// reads or writes it at run time.
#pragma once
#include "Engine/Core/Component.h"

#include <vector>

namespace Vexa {

struct EventListeners {
  std::vector<Engine::Ref<Engine::Component>> listenersBehaviour; // the listed components, by handle (not owned)
};

} // namespace Vexa
