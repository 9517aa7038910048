// Plays a record file one frame ahead of the loop, so the loop can learn the
// next frame's delta before it runs that frame.
#include "Engine/Input/ReplayInputSource.h"

#include "Engine/Core/Log.h"

#include <cinttypes>
#include <cstdio>

namespace Engine {

namespace {
// Feeds recorded frames back through a one-frame buffer. Open checks the content hash and fills
// the buffer; after that NextDelta shows the buffered frame's delta, and Poll hands out that frame
// and refills. The loop must therefore ask for the delta before it polls.
std::string Hex(std::uint64_t value) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
  return text;
}
} // namespace

std::shared_ptr<ReplayInputSource> ReplayInputSource::Open(const std::filesystem::path& path,
                                                           std::uint64_t expectedContentHash) {
  std::shared_ptr<ReplayInputSource> source(new ReplayInputSource(path));
  if (!source->m_reader.Open(path)) {
    Log::Error("replay " + path.string() + " refused: " + source->m_reader.Error());
    return nullptr;
  }
  std::uint64_t recorded = source->m_reader.Header().contentHash;
  if (recorded != expectedContentHash) {
    Log::Error("replay " + path.string() + " refused: recorded with content hash " + Hex(recorded) +
               ", this run has " + Hex(expectedContentHash));
    return nullptr;
  }
  // Without this first read the replay would report its end before playing anything.
  source->ReadAhead();
  return source;
}

void ReplayInputSource::ReadAhead() {
  switch (m_reader.Next(m_nextDelta, m_next)) {
  case RecordReader::Result::Frame:
    m_hasNext = true;
    return;
  case RecordReader::Result::End:
    m_hasNext = false;
    return;
  case RecordReader::Result::Damaged:
    // m_next may be half filled by the damaged frame, and this flag keeps Poll from handing it
    // out.
    m_hasNext = false;
    Log::Warning("replay " + m_path.string() + ": " + m_reader.Error() + "; the replay ends after " +
                 std::to_string(m_reader.FramesRead()) + " frames");
    return;
  }
}

std::optional<double> ReplayInputSource::NextDelta() const {
  if (!m_hasNext) return std::nullopt;
  return m_nextDelta;
}

void ReplayInputSource::Poll(double, InputFrame& out) {
  // Leaves `out` as it arrived, which is cleared, so frames past the end have no input.
  if (!m_hasNext) return;
  out = m_next;
  ++m_played;
  ReadAhead();
}

} // namespace Engine
