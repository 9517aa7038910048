// How a headless or autoplay run ends once it has quit: when its last save
// failed (a full disk, a locked store), one line and exit code 1, since that
// run's progress is not stored; the store on disk stays as it was.
#pragma once

namespace App {

inline constexpr int kExitSaveFailed = 1;

// `exitCode`, or kExitSaveFailed after one line when the last save failed.
int AfterFinalSave(int exitCode);

} // namespace App
