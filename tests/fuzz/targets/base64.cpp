// Strict Base64: a text that decodes is the one text the encoder writes for
// those bytes, and any bytes come back from their encoding unchanged.
#include "Engine/Crypto/Base64.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Engine::Crypto;
  const std::string_view text = VexaFuzz::AsText(data, size);
  if (const auto decoded = Base64Decode(text); decoded && Base64Encode(*decoded) != text)
    VexaFuzz::Fail("a decoded text is not the encoding of its bytes");
  const ByteView bytes(data, size);
  const auto back = Base64Decode(Base64Encode(bytes));
  if (!back || !std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()))
    VexaFuzz::Fail("bytes do not survive their encoding");
  return 0;
}
