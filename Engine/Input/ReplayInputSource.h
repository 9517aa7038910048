// Replays a record file frame by frame: the recorded input, and the recorded
// delta for the loop to run each frame with. After the last frame: no input.
#pragma once
#include "Engine/Input/InputSource.h"
#include "Engine/Input/RecordFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {

class ReplayInputSource final : public InputSource {
public:
  // Opens the file and checks that it was recorded against the same content.
  // Null, with one error line, when the file is missing, malformed, of
  // another format version, or its content hash differs.
  static std::shared_ptr<ReplayInputSource> Open(const std::filesystem::path& path,
                                                 std::uint64_t expectedContentHash);

  const RecordHeader& Header() const { return m_reader.Header(); }
  // The recorded delta of the frame the next Poll plays; empty at the end.
  std::optional<double> NextDelta() const;
  bool AtEnd() const { return !m_hasNext; }
  std::int64_t FramesPlayed() const { return m_played; }

  // Plays the next recorded frame (`dt` is not used: run the frame with
  // NextDelta()). A frame cut short or damaged ends the replay there with
  // one warning line.
  void Poll(double dt, InputFrame& out) override;

private:
  explicit ReplayInputSource(std::filesystem::path path) : m_path(std::move(path)) {}
  void ReadAhead();

  std::filesystem::path m_path;
  RecordReader m_reader;
  bool m_hasNext = false;
  double m_nextDelta = 0;
  InputFrame m_next;
  std::int64_t m_played = 0;
};

} // namespace Engine
