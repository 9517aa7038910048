// The input record file reader on any file: Open refuses it with a reason or
// reads a header within its limits, and Next ends in End or Damaged with
// every frame it gives holding possible values.
#include "Engine/Input/RecordFile.h"
#include "FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = VexaFuzz::WriteScratchFile("run.vxrc", data, size);
  Engine::RecordReader reader;
  if (!reader.Open(path)) {
    if (reader.Error().empty()) VexaFuzz::Fail("refused without a reason");
    return 0;
  }
  if (reader.Header().startOptions.size() > Engine::RecordHeader::kMaxOptionsBytes)
    VexaFuzz::Fail("start options over the limit");
  double delta = 0;
  Engine::InputFrame frame;
  for (;;) {
    const auto result = reader.Next(delta, frame);
    if (result == Engine::RecordReader::Result::End) break;
    if (result == Engine::RecordReader::Result::Damaged) {
      if (reader.Error().empty()) VexaFuzz::Fail("damaged without a reason");
      break;
    }
    if (!std::isfinite(delta) || delta < 0) VexaFuzz::Fail("impossible frame delta");
    if (frame.touchCount < 0 || frame.touchCount > Engine::InputFrame::kMaxTouches)
      VexaFuzz::Fail("impossible touch count");
  }
  return 0;
}
