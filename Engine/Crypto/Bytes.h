// Byte buffers of the crypto facility and the conversions between them and
// text: UTF-8 bytes of a string and lowercase hexadecimal.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Crypto {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The bytes of a text as they are (UTF-8 in, UTF-8 out).
inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Each byte as two lowercase hexadecimal digits, in byte order.
std::string ToHex(ByteView bytes);

} // namespace Engine::Crypto
