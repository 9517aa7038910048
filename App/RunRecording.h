// Recording and replaying a run's input, for the scene and autoplay runs: a
// replay file is refused (one line) when it was recorded with other content;
// a recording wraps the current input source. An autoplay replay polls the
// autoplay's own scripted input alongside and drops it, so the autoplay keeps
// pace with the recorded run and reports it.
#pragma once
#include "App/GameFlags.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Input/ReplayInputSource.h"

#include <cstdint>
#include <memory>

namespace App {

// The replay file of --replay, or null after one line saying why not.
std::shared_ptr<Engine::ReplayInputSource> OpenReplay(const GameFlags& flags);

// Wraps the current input source in a recording to --record; false after one line.
bool StartRecording(const GameFlags& flags, std::int64_t seed);

class ReplayAlongside final : public Engine::InputSource {
public:
  ReplayAlongside(std::shared_ptr<Engine::ReplayInputSource> replay, std::shared_ptr<Engine::InputSource> dropped)
      : m_replay(std::move(replay)), m_dropped(std::move(dropped)) {}
  void Poll(double dt, Engine::InputFrame& out) override;

private:
  std::shared_ptr<Engine::ReplayInputSource> m_replay;
  std::shared_ptr<Engine::InputSource> m_dropped;
  Engine::InputFrame m_scratch;
};

} // namespace App
