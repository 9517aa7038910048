// The JSON reader, standard and lenient (single quotes, raw control
// characters): any text either parses or throws JsonError, and every value
// of a parsed document can be read through the typed accessors.
#include "Engine/Json/JsonDocument.h"
#include "FuzzSupport.h"

#include <limits>

namespace {
void Walk(const Engine::JsonNode& node, int depth) {
  using Kind = Engine::JsonNode::Kind;
  if (depth > Engine::JsonDocument::MaxDepth + 1) VexaFuzz::Fail("document deeper than the reader's limit");
  const auto attempt = [](auto&& read) {
    try {
      read();
    } catch (const Engine::JsonError&) {
    }
  };
  switch (node.GetKind()) {
  case Kind::Array:
    for (std::size_t i = 0; i < node.ArraySize(); ++i) Walk(node.Element(i), depth + 1);
    break;
  case Kind::Object:
    for (std::size_t i = 0; i < node.MemberCount(); ++i) {
      (void)node.MemberName(i);
      Walk(node.MemberValue(i), depth + 1);
    }
    break;
  default:
    attempt([&] { (void)node.AsBool(); });
    attempt([&] { (void)node.AsInt64(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()); });
    attempt([&] { (void)node.AsUInt64(std::numeric_limits<uint64_t>::max()); });
    attempt([&] { (void)node.AsDouble(); });
    attempt([&] { (void)node.AsFloat(); });
    attempt([&] { (void)node.AsString(); });
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const Engine::JsonDocument document(VexaFuzz::AsText(data, size));
    Walk(document.Root(), 0);
  } catch (const Engine::JsonError&) {
  }
  return 0;
}
