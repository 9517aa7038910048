// The autoplay on several processes. Each worker is a fork of this process
// with its own world and an in-memory copy of the stored preferences; the
// workers take levels from a counter they share and send each verdict back
// through a pipe; it shows only warnings and errors in its log unless the run
// was given a level (--log-level, VEXA_LOG__LEVEL). This process plays from the counter too, on the stored
// preferences themselves, and plays the last level last, so what it saves is
// the progress of the run's end (its counters count the levels it played).
// The verdicts are handed on in level order, as one process gives them. Each
// worker sends the daily missions' progress events of a level with its
// verdict, and this process raises them in level order in its own world before
// its final save, so the stored missions count every level of the run.
#pragma once
#include "Game/Autoplay/AutoplayDriver.h"
#include "Game/Missions/MissionProgressLog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace App {

struct WorkerRunResult {
  std::vector<Vexa::LevelResult> levels; // in level order
  bool finished = false;                 // every level got its verdict
  std::optional<int> exitCode;           // a worker's own exit code (e.g. consent pending)
};

// What one process's play is given besides its options.
struct PlayHooks {
  std::function<void(const Vexa::LevelResult&)> onLevel; // each verdict as it comes
  // When set, the missions' progress events raised while playing are appended to it.
  std::shared_ptr<std::vector<Vexa::MissionProgressEvent>> progress;
  // When set, runs once the levels are played, before the final save.
  std::function<void()> beforeQuit;
};

// One process's run: plays `options` (whose nextLevel is set) with `hooks`;
// returns whether it finished, or an exit code to end with.
using WorkerRun =
    std::function<std::optional<int>(const Vexa::AutoplayOptions& options, const PlayHooks& hooks, bool& finished)>;

// Plays options.firstLevel..lastLevel on this process and jobs - 1 workers; `onLevel` sees the
// verdicts in level order as soon as each one and all before it are known.
WorkerRunResult RunAutoplayWorkers(const Vexa::AutoplayOptions& options, int jobs, const WorkerRun& run,
                                   const std::function<void(const Vexa::LevelResult&)>& onLevel);

// Runs `work` in a child process with its own connection to the stored
// preferences (what it saves reaches the file), then reloads them here.
// Returns the child's exit code (`work`'s result).
int RunInChildProcess(const std::function<int()>& work);

// Cores this process may run on (at least 1).
int UsableCores();

} // namespace App
