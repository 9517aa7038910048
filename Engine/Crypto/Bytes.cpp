// Lowercase hexadecimal text of byte buffers.
#include "Engine/Crypto/Bytes.h"

namespace Engine::Crypto {

std::string ToHex(ByteView bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out(bytes.size() * 2, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 0x0f];
  }
  return out;
}

} // namespace Engine::Crypto
