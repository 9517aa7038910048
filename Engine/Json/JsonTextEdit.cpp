// Editing JSON text in place: members and elements found by skipping over
// values (strings with either quote, nested objects and arrays), a member's
// value replaced in the layout the old value had.
#include "Engine/Json/JsonTextEdit.h"

#include "Engine/Json/JsonError.h"

#include <algorithm>

namespace Engine::JsonText {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t i) {
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

// The end of the string starting at `i` (its quote), past the closing quote.
std::size_t SkipString(std::string_view text, std::size_t i) {
  const char quote = text[i++];
  while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
  return std::min(i + 1, text.size());
}

// The end of the value starting at `i`.
std::size_t SkipValue(std::string_view text, std::size_t i) {
  if (text[i] == '"' || text[i] == '\'') return SkipString(text, i);
  int depth = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = SkipString(text, i) - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (depth == 0 && c == ',') {
      return i;
    }
  }
  return i;
}

// The white space that opens the line holding position `i`.
std::string IndentAt(std::string_view text, std::size_t i) {
  const std::size_t lineStart = text.rfind('\n', i) == std::string_view::npos ? 0 : text.rfind('\n', i) + 1;
  std::size_t end = lineStart;
  while (end < i && (text[end] == ' ' || text[end] == '\t')) ++end;
  return std::string(text.substr(lineStart, end - lineStart));
}

enum class Layout {
  Expanded,      // one member or element per line
  RecordsInline, // a list's elements on one line each
  OneLine,
};

// Compact JSON laid out at `indent`, nesting by `unit`.
std::string Pretty(std::string_view json, const std::string& indent, const std::string& unit, Layout layout) {
  const bool inlineRecords = layout == Layout::RecordsInline;
  std::string out;
  std::string current = indent;
  int depth = 0;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    const bool flat = layout == Layout::OneLine || (inlineRecords && depth >= 2);
    if (c == '"') {
      const std::size_t end = SkipString(json, i);
      out.append(json.substr(i, end - i));
      i = end - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
      if (i + 1 < json.size() && (json[i + 1] == '}' || json[i + 1] == ']')) {
        out += c;
        out += json[++i];
        --depth;
      } else if (flat || (inlineRecords && depth == 2)) {
        out += c;
      } else {
        current += unit;
        out += c;
        out += "\n" + current;
      }
    } else if (c == '}' || c == ']') {
      --depth;
      if (flat) {
        out += c;
      } else {
        current.resize(current.size() - unit.size());
        out += "\n" + current + c;
      }
    } else if (c == ',') {
      out += flat ? ", " : ",\n" + current;
    } else if (c == ':') {
      out += ": ";
    } else {
      out += c;
    }
  }
  return out;
}

// The layout a value written as `value` keeps: on one line when it was (and
// held something), its records on one line each when its first one was.
Layout LayoutOf(std::string_view value) {
  if (value.find('\n') == std::string_view::npos && value != "[]" && value != "{}") return Layout::OneLine;
  const std::size_t open = value.find('{');
  const bool recordsInline = open != std::string_view::npos &&
                             value.substr(open, SkipValue(value, open) - open).find('\n') == std::string_view::npos;
  return recordsInline ? Layout::RecordsInline : Layout::Expanded;
}

struct Member {
  std::string_view name;
  std::size_t keyStart;
  Span value;
};

// The top-level members of the object text, in order.
std::vector<Member> Members(std::string_view text) {
  std::size_t i = SkipSpace(text, 0);
  if (i >= text.size() || text[i] != '{') throw JsonError("the text is not a JSON object");
  i = SkipSpace(text, i + 1);
  std::vector<Member> members;
  while (i < text.size() && text[i] != '}') {
    if (text[i] == ',') i = SkipSpace(text, i + 1);
    const std::size_t keyStart = i;
    const std::size_t keyEnd = SkipString(text, i);
    const std::size_t valueStart = SkipSpace(text, SkipSpace(text, keyEnd) + 1); // past the ":"
    const std::size_t valueEnd = SkipValue(text, valueStart);
    members.push_back({text.substr(keyStart + 1, keyEnd - keyStart - 2), keyStart, {valueStart, valueEnd}});
    i = SkipSpace(text, valueEnd);
  }
  return members;
}

} // namespace

std::vector<Span> ArrayElements(std::string_view text, std::string_view name) {
  const auto members = Members(text);
  const auto member = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == name; });
  std::vector<Span> elements;
  if (member == members.end() || text[member->value.begin] != '[') return elements;
  const Span value = member->value;
  std::size_t i = SkipSpace(text, value.begin + 1);
  while (i < value.end && text[i] != ']') {
    if (text[i] == ',') i = SkipSpace(text, i + 1);
    const std::size_t end = SkipValue(text, i);
    elements.push_back({i, end});
    i = SkipSpace(text, end);
  }
  return elements;
}

std::string ReplaceMember(std::string_view text, std::string_view name, std::string_view compactJson) {
  const auto members = Members(text);
  std::string unit = "  ";
  if (!members.empty())
    if (const std::string indent = IndentAt(text, members.front().keyStart); !indent.empty()) unit = indent;
  for (const Member& member : members) {
    if (member.name != name) continue;
    const Span value = member.value;
    return std::string(text.substr(0, value.begin)) +
           Pretty(compactJson, IndentAt(text, member.keyStart), unit,
                  LayoutOf(text.substr(value.begin, value.end - value.begin))) +
           std::string(text.substr(value.end));
  }
  // Not there: appended as the last member.
  const std::size_t close = text.rfind('}');
  std::size_t last = close;
  while (last > 0 && IsSpace(text[last - 1])) --last;
  const bool empty = text[last - 1] == '{';
  return std::string(text.substr(0, last)) + (empty ? "\n" : ",\n") + unit + "\"" + std::string(name) +
         "\": " + Pretty(compactJson, unit, unit, Layout::Expanded) + "\n" + std::string(text.substr(close));
}

} // namespace Engine::JsonText
