// The data folder kept in the browser: /data is an IndexedDB-backed folder
// (emscripten's IDBFS) that Engine/Web/persistent-folder.js loads before main
// runs. Flush writes the folder's changes back to IndexedDB; the stores call
// it after every save, and the page's pagehide quits (which saves) and keeps
// the folder in localStorage at once, so a closed tab loses at most what a
// killed desktop run loses.
#pragma once
#include "Engine/Prefs/PrefsBackend.h"

#include <memory>

namespace Engine::BrowserStorage {

inline constexpr const char* kFolder = "/data";

// Starts writing the folder back (a write already running is followed by one more).
void Flush();

// `store` whose every successful Save is followed by a Flush.
std::unique_ptr<PrefsBackend> Flushing(std::unique_ptr<PrefsBackend> store);

} // namespace Engine::BrowserStorage
