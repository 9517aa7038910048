// Parsing the game's flags strictly: unknown flags, missing values and
// malformed numbers or ranges are errors.
#include "App/GameFlags.h"

#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/ProgramArgs.h"
#include "Engine/Text/NumberText.h"
#include "Engine/Text/QuotedInput.h"

#include <charconv>

namespace App {

namespace {
// Reads the whole text as one decimal number. from_chars skips no spaces and takes no leading
// plus, so "", " 5" and "+5" all fail. A number too large for 64 bits comes back as an error code
// and ends in the same message.
std::int64_t ParseCount(const std::string& flag, const std::string& text, std::int64_t min) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Without the test of ptr against end, "12x" would pass as 12, because from_chars stops quietly
  // at the first character it can't use.
  if (ec != std::errc() || ptr != end || value < min)
    throw Engine::StartupError(flag + " needs a whole number of at least " + std::to_string(min) + ", not " + Engine::QuotedInput(text));
  return value;
}

// A single number stands for a range of one level: "7" gives 7 to 7, "3-9" gives 3 to 9. A missing
// end, as in "3-", reaches ParseCount as empty text and is refused there.
void ParseLevels(const std::string& text, GameFlags& flags) {
  // The search starts at index 1 so that a leading minus isn't taken for the separator: "-3" goes
  // to ParseCount whole and fails its minimum of 0.
  const auto dash = text.find('-', 1);
  const std::string a = dash == std::string::npos ? text : text.substr(0, dash);
  const std::string b = dash == std::string::npos ? text : text.substr(dash + 1);
  const auto first = ParseCount("--levels", a, 0), last = ParseCount("--levels", b, 0);
  // The upper bound also keeps both values within int for the casts below.
  if (first > last || last > 1000000) throw Engine::StartupError("--levels needs A-B with 0 <= A <= B, not " + Engine::QuotedInput(text));
  flags.firstLevel = static_cast<int>(first);
  flags.lastLevel = static_cast<int>(last);
}

void ParseSize(const std::string& text, GameFlags& flags) {
  const auto x = text.find('x');
  if (x == std::string::npos) throw Engine::StartupError("--size needs WxH, not " + Engine::QuotedInput(text));
  // Only the first x splits the text, so "540x960" gives 540 and 960, while "1000x200x3" fails on
  // "200x3". Each side must be at least 64.
  const auto w = ParseCount("--size", text.substr(0, x), 64), h = ParseCount("--size", text.substr(x + 1), 64);
  if (w > 8192 || h > 8192) throw Engine::StartupError("--size is at most 8192x8192, not " + Engine::QuotedInput(text));
  flags.width = static_cast<int>(w);
  flags.height = static_cast<int>(h);
}

double ParseSeconds(const std::string& flag, const std::string& text) {
  const auto value = Engine::NumberText::ParseDouble(text);
  // Written as not above 0 rather than as at most 0, so that a NaN, which fails every comparison,
  // is refused too.
  if (!value || !(*value > 0.0) || *value > 1.0)
    throw Engine::StartupError(flag + " needs seconds above 0 and at most 1, not " + Engine::QuotedInput(text));
  return *value;
}

// Matches the "--flag=value" form only. "--record=" yields an empty string, not nullopt, so it
// still counts as a match.
std::optional<std::string> ValueOf(const std::string& arg, const std::string& flag) {
  if (arg.rfind(flag + "=", 0) == 0) return arg.substr(flag.size() + 1);
  return std::nullopt;
}
} // namespace

// The defaults named in this text (540x960, 5, 0-44) are typed by hand; a changed default in
// GameFlags needs the same change here.
const std::string GameFlags::Help =
    std::string("usage: vexa-game [flags]\n"
    "  --headless                  no window: the simulated clock, 60 frames per second\n"
    "  --frames N                  end after N frames (then quit, saving); an upper bound for --autoplay\n"
    "  --size WxH                  window size (default 540x960)\n"
    "  --fixed-delta S             every frame advances exactly S seconds (0 < S <= 1)\n"
    "  --accept-consent            press the consent panel's accept button through scripted input\n"
    "  --screenshot PATH           a PNG of the last frame when a window run ends\n"
    "  --bench-frames N            print the 50th/95th/99th percentile frame times of N frames\n"
    "  --watch                     apply edits of settings.json, GameConfig.json and ServicesConfig.json\n"
    "                              while the game runs (window or --headless)\n"
    "  --record FILE               write every frame's input and delta to FILE\n"
    "  --replay FILE               play such a file back (its seed and deltas)\n"
    "  --autoplay MODE             play the levels headless through the player's input path: solve, empty,\n"
    "                              offside, posts, or one fixed layout everywhere: hash, parallel, cross\n"
    "  --aim-error CM              the solver's layouts must win moved this far (default 5; 0: as planned)\n"
    "  --margins                   the solver widens the aim error in such steps: each level's widest margin\n"
    "  --levels A-B                the autoplay's levels (default 0-44)\n"
    "  --json                      the autoplay's report as one JSON object\n"
    "  --jobs N                    play the autoplay's levels on N processes (default: the usable cores)\n") +
    std::string(Engine::kSharedFlagsHelp) +
    "Exit codes: 0 done, 1 an autoplay cut short or a final save that failed, 2 bad flags or a start-up\n"
    "failure, 3 a headless run waiting for consent.\n";

GameFlags GameFlags::Parse(const std::vector<std::string>& args) {
  GameFlags flags;
  // Help is looked for in a pass of its own, so it wins even when an earlier argument is
  // malformed. The other fields then keep their defaults.
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") {
      flags.help = true;
      return flags;
    }
  // A reference into flags, so setting it below sets the returned field.
  bool& framesGiven = flags.framesGiven;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Tries "--flag=value" first, then the flag followed by its value. In the second form it moves
    // i onto the value, so the loop's own step passes it: with "--frames 10" at i = 0, i becomes 1
    // and the next round starts at 2. The value is taken as it stands, even if it begins with
    // dashes. On nullopt nothing is consumed, which lets the chain below try one flag after
    // another.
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
    } else if (arg == "--watch") {
      flags.watch = true;
    } else if (auto v = take("--autoplay")) {
      if (*v == "solve") flags.autoplay = Vexa::AutoplayMode::Solve;
      else if (*v == "empty") flags.autoplay = Vexa::AutoplayMode::Empty;
      else if (*v == "offside") flags.autoplay = Vexa::AutoplayMode::Offside;
      else if (*v == "posts") flags.autoplay = Vexa::AutoplayMode::Posts;
      else if (*v == "hash") flags.autoplay = Vexa::AutoplayMode::FixedHash;
      else if (*v == "parallel") flags.autoplay = Vexa::AutoplayMode::FixedParallel;
      else if (*v == "cross") flags.autoplay = Vexa::AutoplayMode::FixedCross;
      else
        throw Engine::StartupError("--autoplay takes solve, empty, offside, posts, hash, parallel or cross, not " +
                                   Engine::QuotedInput(*v));
    } else if (auto v = take("--aim-error")) {
      const auto cm = ParseCount("--aim-error", *v, 0);
      if (cm > 100) throw Engine::StartupError("--aim-error is at most 100 (cm), not " + Engine::QuotedInput(*v));
      flags.aimErrorCm = static_cast<int>(cm);
      // Tells a typed "--aim-error 5" from the default 5, so the mode check after the loop can
      // refuse it as well.
      flags.aimGiven = true;
    } else if (arg == "--margins") {
      flags.margins = true;
    } else if (auto v = take("--levels")) {
      ParseLevels(*v, flags);
    } else if (auto v = take("--jobs")) {
      // The minimum of 1 leaves 0 free to mean that no job count was given.
      const auto jobs = ParseCount("--jobs", *v, 1);
      if (jobs > 256) throw Engine::StartupError("--jobs is at most 256, not " + Engine::QuotedInput(*v));
      flags.jobs = static_cast<int>(jobs);
    } else if (auto v = take("--frames")) {
      flags.frames = ParseCount("--frames", *v, 1);
      // The value alone can't show this, since "--frames 600" equals the scene default; the
      // autoplay default further down must not replace a typed count.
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
    } else if (auto v = take("--scene")) {
      if (*v == "game") flags.scene = SceneKind::Game;
      else if (*v == "test") flags.scene = SceneKind::Test;
      else throw Engine::StartupError("--scene takes game or test, not '" + *v + "'");
    } else {
      throw Engine::StartupError("unknown option " + Engine::QuotedInput(arg));
    }
  }
  // Combinations are checked after the loop, so the order of the flags doesn't matter.
  if (!flags.screenshot.empty() && (flags.headless || flags.autoplay))
    throw Engine::StartupError("--screenshot needs a window: headless frames have no pixels");
  if (flags.autoplay && flags.scene == SceneKind::Test)
    throw Engine::StartupError("--scene test goes with scene runs, not --autoplay");
  if (!flags.record.empty() && !flags.replay.empty())
    throw Engine::StartupError("--record and --replay cannot be used together");
  if (flags.autoplay && !framesGiven) flags.frames = kDefaultAutoplayFrames;
  // The 44 repeats the header's default for lastLevel. The two must change together, or a plain
  // scene run would be refused here.
  if (!flags.autoplay && (flags.json || flags.jobs != 0 || flags.firstLevel != 0 || flags.lastLevel != 44))
    throw Engine::StartupError("--levels, --json and --jobs go with --autoplay");
  // An empty optional also differs from Solve, so this covers runs without --autoplay too.
  if ((flags.aimGiven || flags.margins) && flags.autoplay != Vexa::AutoplayMode::Solve)
    throw Engine::StartupError("--aim-error and --margins go with --autoplay solve");
  // The aim error is the step by which margins are widened, so a step of 0 would never widen
  // anything.
  if (flags.margins && flags.aimErrorCm == 0) throw Engine::StartupError("--margins needs an aim error above 0");
  return flags;
}

} // namespace App
