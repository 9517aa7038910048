// Parsing the game's flags strictly: unknown flags, missing values and
// malformed numbers or ranges are errors.
#include "App/GameFlags.h"

#include "Engine/Text/NumberText.h"

#include "Engine/Platform/CommandLine.h"

#include <charconv>

namespace App {

namespace {
std::int64_t ParseCount(const std::string& flag, const std::string& text, std::int64_t min) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min)
    throw Engine::StartupError(flag + " needs a whole number of at least " + std::to_string(min) + ", not '" + text + "'");
  return value;
}

void ParseLevels(const std::string& text, GameFlags& flags) {
  const auto dash = text.find('-', 1);
  const std::string a = dash == std::string::npos ? text : text.substr(0, dash);
  const std::string b = dash == std::string::npos ? text : text.substr(dash + 1);
  const auto first = ParseCount("--levels", a, 0), last = ParseCount("--levels", b, 0);
  if (first > last || last > 1000000) throw Engine::StartupError("--levels needs A-B with 0 <= A <= B, not '" + text + "'");
  flags.firstLevel = static_cast<int>(first);
  flags.lastLevel = static_cast<int>(last);
}

void ParseSize(const std::string& text, GameFlags& flags) {
  const auto x = text.find('x');
  if (x == std::string::npos) throw Engine::StartupError("--size needs WxH, not '" + text + "'");
  const auto w = ParseCount("--size", text.substr(0, x), 64), h = ParseCount("--size", text.substr(x + 1), 64);
  if (w > 8192 || h > 8192) throw Engine::StartupError("--size is at most 8192x8192, not '" + text + "'");
  flags.width = static_cast<int>(w);
  flags.height = static_cast<int>(h);
}

double ParseSeconds(const std::string& flag, const std::string& text) {
  const auto value = Engine::NumberText::ParseDouble(text);
  if (!value || !(*value > 0.0) || *value > 1.0)
    throw Engine::StartupError(flag + " needs seconds above 0 and at most 1, not '" + text + "'");
  return *value;
}

std::optional<std::string> ValueOf(const std::string& arg, const std::string& flag) {
  if (arg.rfind(flag + "=", 0) == 0) return arg.substr(flag.size() + 1);
  return std::nullopt;
}
} // namespace

GameFlags GameFlags::Parse(const std::vector<std::string>& args) {
  GameFlags flags;
  bool& framesGiven = flags.framesGiven;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto take = [&](const std::string& flag) -> std::optional<std::string> {
      if (auto v = ValueOf(arg, flag)) return v;
      if (arg != flag) return std::nullopt;
      if (i + 1 >= args.size()) throw Engine::StartupError(flag + " needs a value");
      return args[++i];
    };
    if (arg == "--headless") {
      flags.headless = true;
    } else if (arg == "--accept-consent") {
      flags.acceptConsent = true;
    } else if (arg == "--json") {
      flags.json = true;
    } else if (auto v = take("--autoplay")) {
      if (*v == "solve") flags.autoplay = Vexa::AutoplayMode::Solve;
      else if (*v == "empty") flags.autoplay = Vexa::AutoplayMode::Empty;
      else if (*v == "offside") flags.autoplay = Vexa::AutoplayMode::Offside;
      else throw Engine::StartupError("--autoplay takes solve, empty or offside, not '" + *v + "'");
    } else if (auto v = take("--levels")) {
      ParseLevels(*v, flags);
    } else if (auto v = take("--jobs")) {
      const auto jobs = ParseCount("--jobs", *v, 1);
      if (jobs > 256) throw Engine::StartupError("--jobs is at most 256, not '" + *v + "'");
      flags.jobs = static_cast<int>(jobs);
    } else if (auto v = take("--frames")) {
      flags.frames = ParseCount("--frames", *v, 1);
      framesGiven = true;
    } else if (auto v = take("--size")) {
      ParseSize(*v, flags);
    } else if (auto v = take("--fixed-delta")) {
      flags.fixedDelta = ParseSeconds("--fixed-delta", *v);
    } else if (auto v = take("--screenshot")) {
      flags.screenshot = *v;
    } else if (auto v = take("--bench-frames")) {
      flags.benchFrames = static_cast<int>(ParseCount("--bench-frames", *v, 1));
    } else if (auto v = take("--record")) {
      flags.record = *v;
    } else if (auto v = take("--replay")) {
      flags.replay = *v;
    } else {
      throw Engine::StartupError("unknown argument '" + arg + "'");
    }
  }
  if (flags.autoplay && (!flags.record.empty() || !flags.replay.empty()))
    throw Engine::StartupError("--record and --replay go with scene runs, not --autoplay");
  if (!flags.record.empty() && !flags.replay.empty())
    throw Engine::StartupError("--record and --replay cannot be used together");
  if (flags.autoplay && !framesGiven) flags.frames = kDefaultAutoplayFrames;
  if (!flags.autoplay && (flags.json || flags.jobs != 0 || flags.firstLevel != 0 || flags.lastLevel != 44))
    throw Engine::StartupError("--levels, --json and --jobs go with --autoplay");
  return flags;
}

} // namespace App
