// Polling the watched files on game time and applying their edits.
#include "Framework/ConfigWatcher.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace Vexa {
namespace fs = std::filesystem;

namespace {
// Lists at most eight names so the log line stays short: ten names print as the first eight
// followed by " and 2 more".
std::string Joined(const std::vector<std::string>& names) {
  constexpr std::size_t kShown = 8;
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < kShown; ++i) text += (i ? ", " : "") + names[i];
  if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
  return text;
}

// Recurses down to the leaves and stores each one's JSON text under its dotted path:
// {"a":[{"b":1}]} becomes "a.0.b" -> "1". Since dump keeps the quotes of a string, the number 1
// and the string "1" count as different values.
void Flatten(const nlohmann::json& value, const std::string& at, std::map<std::string, std::string>& out) {
  if (value.is_object() || value.is_array()) {
    // An empty object or array has no leaves, so it gets an entry of its own; otherwise adding or
    // removing one would go unnoticed.
    if (value.empty()) out[at] = value.dump();
    std::size_t index = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++index) {
      const std::string key = value.is_object() ? it.key() : std::to_string(index);
      Flatten(*it, at.empty() ? key : at + "." + key, out);
    }
    return;
  }
  out[at] = value.dump();
}
} // namespace

void ConfigWatcher::Watch(std::string path, std::string name, Apply apply) {
  // Taken before `path` is moved into the entry below.
  const Stamp now = StampOf(path);
  m_Files.push_back({std::move(path), std::move(name), std::move(apply), now});
}

ConfigWatcher::Stamp ConfigWatcher::StampOf(const std::string& path) {
  std::error_code ec;
  Stamp stamp;
  stamp.time = fs::last_write_time(path, ec);
  // The default stamp equals itself, so a file that stays missing is no change from one poll to
  // the next.
  if (ec) return {};
  stamp.size = fs::file_size(path, ec);
  stamp.exists = !ec;
  return stamp;
}

void ConfigWatcher::Update() {
  m_SinceLastPoll += Engine::Time::unscaledDeltaTime();
  if (m_SinceLastPoll < kPollSeconds) return;
  // Starts again from zero instead of subtracting the interval, so a one-second frame causes one
  // poll, not four.
  m_SinceLastPoll = 0;
  for (File& file : m_Files) Check(file);
}

void ConfigWatcher::Check(File& file) {
  const Stamp now = StampOf(file.path);
  if (now == file.seen) return;
  // Stored before the apply, so one that throws is not retried at the next poll.
  file.seen = now;
  if (!now.exists) return; // mid-save, or removed: the old values stay until it is back
  try {
    const std::vector<std::string> changed = file.apply(file.path);
    if (!changed.empty()) Engine::Log::Info("Reloaded " + file.name + ": " + Joined(changed));
  } catch (const std::exception& e) {
    Engine::Log::Error("Reload of " + file.name + " rejected, the old values stay: " + e.what());
  }
}

std::vector<std::string> ChangedMembers(const std::string& beforeJson, const std::string& afterJson) {
  std::map<std::string, std::string> before, after;
  // With exceptions off, unparsable text yields a discarded value, which Flatten stores as a
  // single entry under the empty name.
  Flatten(nlohmann::json::parse(beforeJson, nullptr, false), "", before);
  Flatten(nlohmann::json::parse(afterJson, nullptr, false), "", after);
  std::vector<std::string> changed;
  for (const auto& [key, value] : after) {
    auto it = before.find(key);
    if (it == before.end() || it->second != value) changed.push_back(key);
  }
  // The pass above finds added and altered names; this one finds those that were removed.
  for (const auto& [key, value] : before)
    if (!after.count(key)) changed.push_back(key);
  std::sort(changed.begin(), changed.end());
  return changed;
}

ConfigWatcher::Apply ReloadSettings() {
  return [](const std::string& path) {
    Engine::Settings loaded = Engine::Settings::Load(path);
    // Compared before Install, which replaces the current settings and moves `loaded` away.
    std::vector<std::string> changed = loaded.ChangedKeys(Engine::Settings::Current());
    if (!changed.empty()) Engine::Settings::Install(std::move(loaded));
    // The stores' keys and the outside SDKs take their values at start-up.
    for (std::string& key : changed)
      if (key.starts_with("secure_prefs.") || key.starts_with("editor_prefs.") || key.starts_with("sdk."))
        key += " (at the next start)";
    return changed;
  };
}

} // namespace Vexa
