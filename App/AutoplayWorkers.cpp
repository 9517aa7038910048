// Forked workers, the shared level counter (the workers share all levels but
// the last, longest first; this process takes from it as well and plays the
// last level last, started early enough that the workers' last levels end with it), the verdict records on the pipes
// ("<level> <won> <lines> <attempts> <time> <layout lines> <variant> <margin> <reason>" lines, each after its
// level's "event <name> <p0|->" progress lines, then "end <0|1>"), putting the
// verdicts back in level order and raising the workers' progress events here.
#include "App/AutoplayWorkers.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"

#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace App {

namespace {

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string Record(const Vexa::LevelResult& r) {
  char head[160];
  std::snprintf(head, sizeof head, "%d %d %d %d %.17g %d %d %.9g ", r.level, r.won ? 1 : 0, r.lines, r.attempts,
                r.timeS, r.choice.lines, r.choice.variant, static_cast<double>(r.margin));
  return head + r.reason + "\n";
}

bool ParseRecord(const std::string& line, Vexa::LevelResult& r) {
  int won = 0, used = 0;
  double margin = 0;
  if (std::sscanf(line.c_str(), "%d %d %d %d %lf %d %d %lf %n", &r.level, &won, &r.lines, &r.attempts, &r.timeS,
                  &r.choice.lines, &r.choice.variant, &margin, &used) < 8)
    return false;
  r.margin = static_cast<float>(margin);
  r.won = won != 0;
  r.reason = line.substr(static_cast<std::size_t>(used));
  return true;
}

// The progress events raised since the last record, one line each.
std::string ProgressRecords(const std::vector<Vexa::MissionProgressEvent>& events) {
  std::string text;
  for (const Vexa::MissionProgressEvent& e : events)
    text += "event " + e.name + " " + (e.value ? std::to_string(*e.value) : std::string("-")) + "\n";
  return text;
}

bool ParseProgressRecord(const std::string& line, Vexa::MissionProgressEvent& e) {
  const std::size_t name = 6, space = line.find(' ', name); // after "event "
  if (line.rfind("event ", 0) != 0 || space == std::string::npos) return false;
  e.name = line.substr(name, space - name);
  const std::string value = line.substr(space + 1);
  e.value.reset();
  if (value == "-") return true;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(value.c_str(), &end, 10);
  if (value.empty() || *end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
  e.value = static_cast<int>(v);
  return true;
}

// The worker keeps playing on a copy of the stored preferences; the store it
// inherited is the parent's open file, which it must neither use nor close.
void UsePreferencesCopy() {
  auto copy = std::make_unique<Engine::MemoryPrefsStore>();
  for (const Engine::PrefEntry& e : Engine::PlayerPrefs::Backend().Entries()) {
    if (auto* i = std::get_if<std::int32_t>(&e.value)) copy->SetInt(e.key, *i);
    else if (auto* f = std::get_if<float>(&e.value)) copy->SetFloat(e.key, *f);
    else copy->SetString(e.key, std::get<std::string>(e.value));
  }
  copy->Save();
  Engine::PlayerPrefs::Exchange(std::move(copy)).release();
}

// The shared levels are handed out from the last down: the later levels
// are the longer ones, so the longest are played first and the short ones
// even out the workers' ends. Take k is level lastShared - k, while it is
// not below the first.
std::optional<int> SharedLevel(int take, int first, int lastShared) {
  const int level = lastShared - take;
  if (level < first) return std::nullopt;
  return level;
}

[[noreturn]] void WorkerMain(int fd, std::atomic<int>* counter, int first, int lastShared,
                             const Vexa::AutoplayOptions& base, const WorkerRun& run) {
  UsePreferencesCopy();
  // A worker's start-up lines repeat the parent's once per level: only its
  // warnings and errors are shown, unless the run was given a level.
  if (!Engine::Log::GetLevels().given) {
    Engine::LogLevels quiet;
    quiet.level = Engine::LogLevel::Warning;
    Engine::Log::SetLevels(quiet);
  }
  Vexa::AutoplayOptions options = base;
  options.nextLevel = [counter, first, lastShared]() -> std::optional<int> {
    return SharedLevel(counter->fetch_add(1), first, lastShared);
  };
  auto progress = std::make_shared<std::vector<Vexa::MissionProgressEvent>>();
  PlayHooks hooks;
  hooks.progress = progress;
  hooks.onLevel = [fd, progress](const Vexa::LevelResult& r) {
    WriteAll(fd, ProgressRecords(*progress) + Record(r));
    progress->clear();
  };
  bool finished = false;
  const auto exitCode = run(options, hooks, finished);
  WriteAll(fd, ProgressRecords(*progress) + "end " + (finished ? "1" : "0") + "\n");
  std::fflush(stderr);
  _exit(exitCode.value_or(0)); // no destructors: they belong to the parent's process
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string pending; // bytes after the last full line
  bool finished = false;
  std::vector<Vexa::MissionProgressEvent> progress; // sent since its last verdict
};

} // namespace

int RunInChildProcess(const std::function<int()>& work) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    int code = 2;
    try {
      Engine::PlayerPrefs::Exchange(Engine::SqlitePrefsStore::OpenInFolder(Engine::Application::DataPath())).release();
      code = work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "vexa-game: %s\n", e.what());
    }
    std::fflush(stdout);
    _exit(code);
  }
  if (pid < 0) {
    std::fprintf(stderr, "vexa-game: cannot start a child process\n");
    return 1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  try {
    Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(Engine::Application::DataPath()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexa-game: %s\n", e.what());
    return 2;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

WorkerRunResult RunAutoplayWorkers(const Vexa::AutoplayOptions& options, int jobs, const WorkerRun& run,
                                   const std::function<void(const Vexa::LevelResult&)>& onLevel) {
  WorkerRunResult out;
  const int levels = options.lastLevel - options.firstLevel + 1;
  jobs = std::clamp(jobs, 1, std::max(1, levels));
  void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    std::fprintf(stderr, "vexa-game: cannot share the level counter with workers\n");
    out.exitCode = 1;
    return out;
  }
  auto* counter = new (shared) std::atomic<int>(0); // takes of shared levels so far
  const int first = options.firstLevel, lastShared = options.lastLevel - 1; // the last level is this process's own

  std::vector<Worker> workers;
  std::fflush(stdout);
  std::fflush(stderr);
  for (int j = 1; j < jobs; ++j) {
    int fds[2];
    if (pipe(fds) != 0) break;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      for (const Worker& w : workers) close(w.fd);
      WorkerMain(fds[1], counter, first, lastShared, options, run);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      break;
    }
    workers.push_back({pid, fds[0], {}, false, {}});
  }

  std::map<int, Vexa::LevelResult> results;
  std::map<int, std::vector<Vexa::MissionProgressEvent>> progress; // the workers' levels'
  std::vector<Vexa::MissionProgressEvent> progressAfterLevels;     // sent after a worker's last verdict
  int nextToHand = options.firstLevel;
  auto take = [&](const Vexa::LevelResult& r) {
    results[r.level] = r;
    for (auto it = results.find(nextToHand); it != results.end(); it = results.find(++nextToHand))
      if (onLevel) onLevel(it->second);
  };
  auto takeLine = [&](Worker& w, const std::string& line) {
    if (line.rfind("end ", 0) == 0) {
      w.finished = line == "end 1";
      progressAfterLevels.insert(progressAfterLevels.end(), w.progress.begin(), w.progress.end());
      w.progress.clear();
      return;
    }
    Vexa::MissionProgressEvent e;
    if (ParseProgressRecord(line, e)) {
      w.progress.push_back(std::move(e));
      return;
    }
    Vexa::LevelResult r;
    if (!ParseRecord(line, r)) return;
    progress[r.level] = std::move(w.progress);
    w.progress.clear();
    take(r);
  };
  // Reads what the workers sent; waits for them only when `wait` is set.
  std::vector<pollfd> polls;
  auto drain = [&](bool wait) {
    for (;;) {
      polls.clear();
      for (const Worker& w : workers)
        if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
      if (polls.empty()) return;
      const int ready = poll(polls.data(), polls.size(), wait ? -1 : 0);
      if (ready < 0 && errno != EINTR) return;
      if (ready <= 0 && !wait) return;
      for (Worker& w : workers) {
        if (w.fd < 0) continue;
        auto p = std::find_if(polls.begin(), polls.end(), [&](const pollfd& q) { return q.fd == w.fd; });
        if (p == polls.end() || !(p->revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t n = read(w.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          close(w.fd);
          w.fd = -1;
          continue;
        }
        w.pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
          takeLine(w, w.pending.substr(0, end));
          w.pending.erase(0, end + 1);
        }
      }
    }
  };

  // This process plays shared levels too and the last one last, with the
  // stored preferences themselves, so the progress it saves is the run's end.
  // With workers beside it, it starts the last level once the shared levels
  // left would keep the workers busy about as long: the last level is taken
  // to be as long as the longest level this process played, and each level
  // left as long as its latest one (they shorten down the order).
  Vexa::AutoplayOptions own = options;
  bool lastTaken = false;
  const int workerCount = static_cast<int>(workers.size());
  using Clock = std::chrono::steady_clock;
  Clock::time_point levelStart{};
  Clock::duration latest{}, longest{};
  own.nextLevel = [&, counter]() -> std::optional<int> {
    const Clock::time_point now = Clock::now();
    if (levelStart != Clock::time_point{}) {
      latest = now - levelStart;
      longest = std::max(longest, latest);
    }
    levelStart = now;
    if (lastTaken) return std::nullopt;
    const int left = lastShared - first + 1 - counter->load();
    const bool workersCover = workerCount > 0 && latest > Clock::duration{} && latest * left <= longest * workerCount;
    if (!workersCover)
      if (const std::optional<int> level = SharedLevel(counter->fetch_add(1), first, lastShared)) return level;
    lastTaken = true;
    return options.lastLevel;
  };
  PlayHooks ownHooks;
  ownHooks.onLevel = [&](const Vexa::LevelResult& r) {
    take(r);
    drain(false);
  };
  // Once its own levels are played, this process waits for the workers and
  // raises their levels' progress in level order, before the save at its quit.
  ownHooks.beforeQuit = [&] {
    drain(true);
    for (const auto& [level, events] : progress) Vexa::RaiseMissionProgress(events);
    Vexa::RaiseMissionProgress(progressAfterLevels);
  };
  bool ownFinished = false;
  out.exitCode = run(own, ownHooks, ownFinished);
  drain(true);

  bool allFinished = ownFinished;
  for (Worker& w : workers) {
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && !out.exitCode) out.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
      std::fprintf(stderr, "vexa-game: a worker ended on signal %d\n", WTERMSIG(status));
      if (!out.exitCode) out.exitCode = 1;
    }
    allFinished = allFinished && w.finished;
  }
  munmap(shared, sizeof(std::atomic<int>));
  for (auto& [level, r] : results) out.levels.push_back(r);
  out.finished = allFinished && static_cast<int>(out.levels.size()) == levels;
  return out;
}

} // namespace App
