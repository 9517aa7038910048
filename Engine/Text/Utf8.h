// Telling valid UTF-8 from bytes that only look like it.
#pragma once
#include <cstddef>
#include <string_view>

namespace Engine {

// The length of the valid UTF-8 character at text[i] (1 for ASCII), or 0
// when none starts there: a stray continuation byte, a cut sequence, an
// overlong form, a surrogate or a code point above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

} // namespace Engine
