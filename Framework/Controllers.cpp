// Storage of the controller registry.
#include "Framework/Controllers.h"

#include "Engine/Core/Log.h"

std::unordered_map<Vexa::detail::TypeKey, Engine::Ref<void>> Controllers::m_Dict;

void Controllers::LogAddNull() { Engine::Log::Error("add null controller"); }
