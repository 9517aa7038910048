// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding is strict: a text
// of the wrong length, with a character outside the alphabet, misplaced
// padding or non-zero padding bits is rejected, so every byte string has
// exactly one accepted text.
#pragma once
#include "Engine/Crypto/Bytes.h"

#include <optional>

namespace Engine::Crypto {

std::string Base64Encode(ByteView bytes);
std::optional<Bytes> Base64Decode(std::string_view text);

// The same into a buffer the caller keeps (no allocation once it is large
// enough); Base64DecodeInto gives false, `out` unspecified, where
// Base64Decode gives nullopt.
void Base64EncodeInto(ByteView bytes, std::string& out);
bool Base64DecodeInto(std::string_view text, Bytes& out);

} // namespace Engine::Crypto
