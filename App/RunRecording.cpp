// Opening replays, starting recordings and the autoplay's replay source.
#include "App/RunRecording.h"

#include "Engine/Input/Input.h"
#include "Engine/Input/RecordingInputSource.h"
#include "Engine/Platform/FileKind.h"
#include "Game/Scene/GameRecording.h"

#include <cstdio>

namespace App {

namespace {
// Turns the run's flags into replay and recording input sources. OpenReplay hands back a source
// without installing it, while StartRecording wraps the source that is current when it is called
// and installs the wrapper itself. ReplayAlongside polls two sources, but only the replay's input
// reaches the frame.
const char* ModeName(Vexa::AutoplayMode mode) {
  switch (mode) {
  case Vexa::AutoplayMode::Solve: return "solve";
  case Vexa::AutoplayMode::Empty: return "empty";
  case Vexa::AutoplayMode::Offside: return "offside";
  case Vexa::AutoplayMode::Posts: return "posts";
  case Vexa::AutoplayMode::FixedHash: return "hash";
  case Vexa::AutoplayMode::FixedParallel: return "parallel";
  case Vexa::AutoplayMode::FixedCross: return "cross";
  }
  // Reached only by a value that none of the cases above names.
  return "?";
}

// What the run was started with, kept in the file's header.
std::string StartOptions(const GameFlags& flags) {
  // An 800 by 600 run with consent accepted and no autoplay gives "size=800x600 accept-consent".
  std::string text = "size=" + std::to_string(flags.width) + "x" + std::to_string(flags.height);
  if (flags.acceptConsent) text += " accept-consent";
  if (flags.autoplay)
    text += std::string(" autoplay=") + ModeName(*flags.autoplay) + " levels=" + std::to_string(flags.firstLevel) +
            "-" + std::to_string(flags.lastLevel) + " aim-error=" + std::to_string(flags.aimErrorCm) +
            (flags.margins ? " margins" : "");
  return text;
}
} // namespace

std::shared_ptr<Engine::ReplayInputSource> OpenReplay(const GameFlags& flags) {
  if (auto wrong = Engine::NotARegularFile(flags.replay)) {
    std::fprintf(stderr, "vexa-game: cannot replay '%s': the path %s\n", flags.replay.c_str(), wrong->c_str());
    return nullptr;
  }
  auto replay = Engine::ReplayInputSource::Open(flags.replay, Vexa::GameContentHash());
  if (!replay) std::fprintf(stderr, "vexa-game: cannot replay '%s' (see the log line above)\n", flags.replay.c_str());
  return replay;
}

bool StartRecording(const GameFlags& flags, std::int64_t seed) {
  // The header takes the seed as unsigned; a scene replay casts it back, so -1 returns as -1.
  auto recording = Engine::RecordingInputSource::Open(
      Engine::Input::Source(), flags.record,
      Vexa::GameRecordHeader(static_cast<std::uint64_t>(seed), StartOptions(flags)));
  if (!recording) {
    std::fprintf(stderr, "vexa-game: cannot record to '%s'\n", flags.record.c_str());
    return false;
  }
  // Installed only once the file is open, so a failed start leaves the current source in place.
  Engine::Input::SetSource(recording);
  return true;
}

void ReplayAlongside::Poll(double dt, Engine::InputFrame& out) {
  if (m_dropped) {
    // The scratch frame is kept between calls, so it is emptied before each poll.
    m_scratch.Clear();
    m_dropped->Poll(dt, m_scratch);
  }
  m_replay->Poll(dt, out);
}

} // namespace App
