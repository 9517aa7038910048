// The end-of-run line and the exit code after the final save.
#include "App/RunEnd.h"

#include "Engine/Prefs/PlayerPrefs.h"

#include <cstdio>

namespace App {

int AfterFinalSave(int exitCode) {
  if (!Engine::PlayerPrefs::LastSaveFailed()) {
    std::fprintf(stderr, "vexa-game: the final save succeeded, so this run's progress is stored\n");
    return exitCode;
  }
  std::fprintf(stderr, "vexa-game: the final save failed, so this run's progress is not stored\n");
  return kExitSaveFailed;
}

} // namespace App
