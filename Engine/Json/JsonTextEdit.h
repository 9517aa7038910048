// Editing JSON text in place, for tools that change one value of a file
// written by hand and keep every other byte: the elements of a top-level
// array member, and a member's value replaced in the layout its old value
// had (on one line, its records on one line each, or one value per line at
// the member's indentation).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::JsonText {

// Byte offsets into the text: [begin, end).
struct Span {
  std::size_t begin;
  std::size_t end;
};

// The elements of the array held by the top-level member `name` of the
// object text; none when it is missing or not an array. Throws JsonError
// when the text is not an object.
std::vector<Span> ArrayElements(std::string_view text, std::string_view name);

// The object text with the value of its member `name` replaced by
// `compactJson`, laid out as the old value was (appended as the last member,
// one value per line, when missing). Throws JsonError when the text is not
// an object.
std::string ReplaceMember(std::string_view text, std::string_view name, std::string_view compactJson);

} // namespace Engine::JsonText
