// How a run ends once it has quit: one line says which way its final save
// went. A stored run keeps its exit code; when the last save failed (a full
// disk, a locked store), exit code 1, since that run's progress is not stored;
// the store on disk stays as it was.
#pragma once

namespace App {

inline constexpr int kExitSaveFailed = 1;

// `exitCode` after one line saying the run's progress is stored, or
// kExitSaveFailed after one line saying it is not.
int AfterFinalSave(int exitCode);

} // namespace App
