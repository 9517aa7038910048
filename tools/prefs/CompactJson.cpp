// A walk over a parsed JSON document that writes each value back compactly.
#include "tools/prefs/CompactJson.h"

#include "Engine/Json/JsonDocument.h"
#include "Engine/Json/JsonWriter.h"

#include <limits>

namespace PrefsTool {
namespace {

void WriteNumber(const Engine::JsonNode& node, Engine::JsonWriter& out) {
  // Whole numbers keep every digit; anything else is a double.
  try {
    out.Int(node.AsInt64(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
    return;
  } catch (const Engine::JsonError&) {
  }
  try {
    out.UInt(node.AsUInt64(std::numeric_limits<uint64_t>::max()));
    return;
  } catch (const Engine::JsonError&) {
  }
  out.Double(node.AsDouble());
}

// Calls itself for each element and member, so the recursion is as deep as the nesting. Going by
// index keeps the members in document order.
void WriteNode(const Engine::JsonNode& node, Engine::JsonWriter& out) {
  using Kind = Engine::JsonNode::Kind;
  switch (node.GetKind()) {
  case Kind::Null: out.Null(); break;
  case Kind::Bool: out.Bool(node.AsBool()); break;
  case Kind::Number: WriteNumber(node, out); break;
  case Kind::String: out.String(node.AsString()); break;
  case Kind::Array:
    out.BeginArray();
    for (std::size_t i = 0; i < node.ArraySize(); ++i) WriteNode(node.Element(i), out);
    out.EndArray();
    break;
  case Kind::Object:
    out.BeginObject();
    for (std::size_t i = 0; i < node.MemberCount(); ++i) {
      out.Key(node.MemberName(i));
      WriteNode(node.MemberValue(i), out);
    }
    out.EndObject();
    break;
  }
}
} // namespace

std::string CompactJson(std::string_view text) {
  // A parse error leaves from here as JsonError, before anything is written; RunCommand catches it
  // to report bad JSON.
  const Engine::JsonDocument document(text);
  Engine::JsonWriter out;
  WriteNode(document.Root(), out);
  return out.Take();
}

} // namespace PrefsTool
