// A parsed JSON text and read-only views of its values. Objects keep their
// members in document order. Every accessor that meets a value of another
// kind throws JsonError naming what it expected and what it found.
#pragma once
#include "Engine/Json/JsonError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

class JsonNode {
public:
  enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

  Kind GetKind() const;
  bool IsNull() const { return GetKind() == Kind::Null; }

  bool AsBool() const;
  // Whole numbers in [min, max]; a number with a fraction is rejected.
  int64_t AsInt64(int64_t min, int64_t max) const;
  uint64_t AsUInt64(uint64_t max) const;
  // Any number, or one of the strings "NaN", "Infinity", "-Infinity". A
  // finite number beyond the float range is rejected by AsFloat.
  double AsDouble() const;
  float AsFloat() const;
  std::string_view AsString() const;

  std::size_t ArraySize() const;
  JsonNode Element(std::size_t index) const;
  std::size_t MemberCount() const;
  std::string_view MemberName(std::size_t index) const;
  JsonNode MemberValue(std::size_t index) const;

private:
  friend class JsonDocument;
  explicit JsonNode(const void* value) : m_value(value) {}
  const void* m_value;
};

const char* JsonKindName(JsonNode::Kind kind);

class JsonDocument {
public:
  // Reads standard JSON and the lenient form: strings and member names in
  // single quotes, raw tabs and line breaks inside strings. Throws JsonError
  // for anything else that is not JSON, or nesting deeper than MaxDepth.
  explicit JsonDocument(std::string_view text);
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  JsonNode Root() const;

  static constexpr int MaxDepth = 256;

  struct Value; // a node of the tree, known only to the implementation

private:
  std::unique_ptr<Value> m_root;
};

} // namespace Engine
