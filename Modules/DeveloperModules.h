// The developer modules root as the game scene carries it: ModuleController
// on the root, the cheat panel and the sheet-download component below it,
// and below the panel the frame-rate overlay (off until "Show FPS") and the
// log viewer.
#pragma once
#include "Modules/CheatCode.h"

namespace _VexaModules {

// Creates the objects in the scene being built; returns the panel.
CheatCode* BuildDeveloperModules();

} // namespace _VexaModules
