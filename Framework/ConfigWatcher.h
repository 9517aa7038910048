// Hot reload: watches configuration files while the game runs (vexa-game
// --watch) and applies an edit without a restart. Every kPollSeconds of game
// time (so a simulated clock drives it in tests) it looks at each file's
// modification time and size; a changed file goes to its apply function,
// which reads and checks it and puts the new values in place. A good edit is
// one log line naming what changed ("Reloaded settings.json: http.timeout_s,
// mygame.speed"); a bad one is one error line with the file's usual error,
// and the old values stay.
#pragma once
#include "Engine/Core/Component.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Vexa {

// Add it to a scene object and Watch each file once, at start-up; it works
// from its engine Update, so it stops with its object. The files are read
// on the main thread, between frames.
class ConfigWatcher final : public Engine::ComponentOf<ConfigWatcher> {
public:
  // Seconds of unscaled frame time between two looks at the files (so an edit
  // applies within a second even while the game is paused).
  static constexpr double kPollSeconds = 0.25;

  // Reads the file at `path`, throws (with the usual error of that file) when
  // it does not fit, else applies it and returns the names of what changed.
  using Apply = std::function<std::vector<std::string>(const std::string& path)>;

  // Starts watching `path` as it is now (its current content is not
  // applied); `name` is how log lines call it. A file that is missing, or
  // goes missing mid-save, keeps the old values until it is back.
  void Watch(std::string path, std::string name, Apply apply);
  // The files being watched.
  std::size_t WatchedCount() const { return m_Files.size(); }

  // Engine hook: every kPollSeconds, applies the files whose modification
  // time or size changed; an apply that throws is one error line ("Reload of
  // NAME rejected, the old values stay: ...") and the file is looked at
  // again only after its next change.
  void Update() override;

private:
  struct Stamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  struct File {
    std::string path;
    std::string name;
    Apply apply;
    Stamp seen;
  };
  static Stamp StampOf(const std::string& path);
  void Check(File& file);

  std::vector<File> m_Files;
  double m_SinceLastPoll = 0;
};

// The dotted names of the members whose values differ between two JSON
// documents (array elements by index: "abTestConfigs.0.IsActive"), sorted.
std::vector<std::string> ChangedMembers(const std::string& beforeJson, const std::string& afterJson);

// Reloads the settings file of this run (Engine::Settings) with its keys, the
// game's own sections and the VEXA_ variables; the changed keys are named.
ConfigWatcher::Apply ReloadSettings();

} // namespace Vexa
