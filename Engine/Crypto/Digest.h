// Message digests and key derivation: MD5 and PBKDF2 with HMAC-SHA1 (RFC 2898).
#pragma once
#include "Engine/Crypto/Bytes.h"

#include <array>
#include <optional>

namespace Engine::Crypto {

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest Md5(ByteView data);
// The 32 lowercase hexadecimal characters of the MD5 of the text's bytes.
std::string Md5Hex(std::string_view text);

// `length` bytes derived from password and salt; nullopt when iterations < 1
// or length is 0.
std::optional<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

} // namespace Engine::Crypto
