// Preferences kept in memory only, for tests and runs that need no file.
#pragma once
#include "Engine/Prefs/CachedPrefsStore.h"

namespace Engine {

class MemoryPrefsStore final : public CachedPrefsStore {
protected:
  bool Persist(const PrefsChanges&) override { return true; }
};

} // namespace Engine
