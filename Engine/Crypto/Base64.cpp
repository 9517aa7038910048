// Standard Base64 with "=" padding; the decoder accepts only canonical text.
#include "Engine/Crypto/Base64.h"

#include <array>

namespace Engine::Crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time. Every other byte value stays -1, including '=', so padding in
// the wrong place fails the lookup.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  table.fill(-1);
  for (int i = 0; i < 64; ++i)
    table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

} // namespace

std::string Base64Encode(ByteView bytes) {
  std::string out;
  Base64EncodeInto(bytes, out);
  return out;
}

void Base64EncodeInto(ByteView bytes, std::string& out) {
  // Rounds up to whole groups and prefills with '=', so the tail below writes only its symbols: 4
  // bytes give 8 characters, the last two left as '='.
  out.assign((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, o += 4) {
    const uint32_t n = uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
    o[0] = kAlphabet[n >> 18];
    o[1] = kAlphabet[n >> 12 & 63];
    o[2] = kAlphabet[n >> 6 & 63];
    o[3] = kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // A missing byte counts as zero, which leaves the unused low bits zero as the decoder demands:
    // the single byte 0x4D becomes "TQ==".
    const uint32_t n = uint32_t{bytes[i]} << 16 | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
    o[0] = kAlphabet[n >> 18];
    o[1] = kAlphabet[n >> 12 & 63];
    if (rest == 2) o[2] = kAlphabet[n >> 6 & 63];
  }
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  Bytes out;
  if (!Base64DecodeInto(text, out)) return std::nullopt;
  return out;
}

bool Base64DecodeInto(std::string_view text, Bytes& out) {
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  // A non-empty text has at least 4 characters here, so the index size() - 2 is in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  out.resize(text.size() / 4 * 3 - padding);
  uint8_t* o = out.data();
  for (std::size_t i = 0; i < text.size(); i += 4) {
    // Only the last group may be short; "TQ==" has 2 symbols, n becomes 0x4D0000 and one byte is
    // written.
    const std::size_t symbols = i + 4 == text.size() ? 4 - padding : 4;
    uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      int8_t v = 0;
      if (k < symbols) {
        // The cast keeps characters above 127 from becoming negative indices where char is signed.
        v = kDecode[static_cast<uint8_t>(text[i + k])];
        if (v < 0) return false;
      }
      n = n << 6 | static_cast<uint32_t>(v);
    }
    // Bits below the last whole byte must be zero in canonical text.
    if ((symbols == 2 && (n & 0xffff) != 0) || (symbols == 3 && (n & 0xff) != 0)) return false;
    *o++ = static_cast<uint8_t>(n >> 16);
    if (symbols > 2) *o++ = static_cast<uint8_t>(n >> 8);
    if (symbols > 3) *o++ = static_cast<uint8_t>(n);
  }
  return true;
}

} // namespace Engine::Crypto
