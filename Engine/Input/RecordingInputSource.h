// Records a run: passes another source's input through unchanged and writes
// every frame's delta and input to a record file.
#pragma once
#include "Engine/Input/InputSource.h"
#include "Engine/Input/RecordFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine {

class RecordingInputSource final : public InputSource {
public:
  // Creates the file and writes the header. Null, with one error line, when
  // the file cannot be written. A null `inner` records a run with no input.
  static std::shared_ptr<RecordingInputSource> Open(std::shared_ptr<InputSource> inner,
                                                    const std::filesystem::path& path, const RecordHeader& header);

  // Polls the inner source, then appends the frame. A failed write logs one
  // error line and ends the recording; the input still passes through.
  void Poll(double dt, InputFrame& out) override;
  bool IsRecording() const { return m_writer.IsOpen(); }
  std::int64_t FramesWritten() const { return m_frames; }

private:
  RecordingInputSource(std::shared_ptr<InputSource> inner, std::filesystem::path path)
      : m_inner(std::move(inner)), m_path(std::move(path)) {}

  std::shared_ptr<InputSource> m_inner;
  std::filesystem::path m_path;
  RecordWriter m_writer;
  std::int64_t m_frames = 0;
};

} // namespace Engine
