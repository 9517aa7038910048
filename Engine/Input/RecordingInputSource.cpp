// Tees a source's frames into a record file.
#include "Engine/Input/RecordingInputSource.h"

#include "Engine/Core/Log.h"

namespace Engine {

// Wraps another source and copies each polled frame to a record file, which is opened here so that
// a source is only handed out once its header is written.
std::shared_ptr<RecordingInputSource> RecordingInputSource::Open(std::shared_ptr<InputSource> inner,
                                                                 const std::filesystem::path& path,
                                                                 const RecordHeader& header) {
  std::shared_ptr<RecordingInputSource> source(new RecordingInputSource(std::move(inner), path));
  if (!source->m_writer.Open(path, header)) {
    Log::Error("input recording " + path.string() + ": " + source->m_writer.Error());
    return nullptr;
  }
  return source;
}

void RecordingInputSource::Poll(double dt, InputFrame& out) {
  // Polled first, so the file gets the same frame the caller sees.
  if (m_inner) m_inner->Poll(dt, out);
  // A failed write closes the writer, so later frames return here and the error is logged once.
  if (!m_writer.IsOpen()) return;
  if (m_writer.Write(dt, out)) {
    ++m_frames;
    return;
  }
  Log::Error("input recording " + m_path.string() + ": " + m_writer.Error() + "; recording stopped after " +
             std::to_string(m_frames) + " frames");
}

} // namespace Engine
