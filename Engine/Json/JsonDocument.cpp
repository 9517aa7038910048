// JsonDocument over nlohmann::ordered_json (members in document order) and the
// typed accessors of JsonNode with their error messages.
#include "Engine/Json/JsonDocument.h"

#include "Engine/Json/LenientJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

const Json& Value(const void* value) { return *static_cast<const Json*>(value); }

JsonNode::Kind KindOf(const Json& j) {
  switch (j.type()) {
  case Json::value_t::null:
    return JsonNode::Kind::Null;
  case Json::value_t::boolean:
    return JsonNode::Kind::Bool;
  case Json::value_t::number_integer:
  case Json::value_t::number_unsigned:
  case Json::value_t::number_float:
    return JsonNode::Kind::Number;
  case Json::value_t::string:
    return JsonNode::Kind::String;
  case Json::value_t::array:
    return JsonNode::Kind::Array;
  default:
    return JsonNode::Kind::Object;
  }
}

[[noreturn]] void Mismatch(const char* expected, const Json& found) {
  throw JsonError(std::string("expected ") + expected + ", found " + JsonKindName(KindOf(found)));
}

[[noreturn]] void OutOfRange(const Json& number) {
  throw JsonError("number " + number.dump() + " is out of range");
}

[[noreturn]] void NotWhole(const Json& number) {
  throw JsonError("number " + number.dump() + " is not a whole number");
}

// The parser's message without its own prefix ("[json.exception...] ").
std::string ParseMessage(const std::exception& e) {
  const std::string what = e.what();
  const std::size_t end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

} // namespace

struct JsonDocument::Tree {
  Json root;
};

const char* JsonKindName(JsonNode::Kind kind) {
  switch (kind) {
  case JsonNode::Kind::Null:
    return "null";
  case JsonNode::Kind::Bool:
    return "a boolean";
  case JsonNode::Kind::Number:
    return "a number";
  case JsonNode::Kind::String:
    return "a string";
  case JsonNode::Kind::Array:
    return "an array";
  case JsonNode::Kind::Object:
    return "an object";
  }
  return "a value";
}

JsonDocument::JsonDocument(std::string_view text) : m_tree(std::make_unique<Tree>()) {
  const std::string standard = ToStandardJson(text, MaxDepth);
  try {
    m_tree->root = Json::parse(standard);
  } catch (const Json::exception& e) {
    throw JsonError("invalid text: " + ParseMessage(e));
  }
}

JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonNode JsonDocument::Root() const { return JsonNode(&m_tree->root); }

JsonNode::Kind JsonNode::GetKind() const { return KindOf(Value(m_value)); }

bool JsonNode::AsBool() const {
  const Json& j = Value(m_value);
  if (!j.is_boolean()) Mismatch("a boolean", j);
  return j.get<bool>();
}

int64_t JsonNode::AsInt64(int64_t min, int64_t max) const {
  const Json& j = Value(m_value);
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (max < 0 || u > static_cast<uint64_t>(max)) OutOfRange(j);
    return static_cast<int64_t>(u);
  }
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (i < min || i > max) OutOfRange(j);
    return i;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d != std::trunc(d)) NotWhole(j);
    // 2^63 is exactly representable; anything at or beyond it is out of range.
    if (d < static_cast<double>(min) || d >= 9223372036854775808.0 || static_cast<int64_t>(d) > max)
      OutOfRange(j);
    return static_cast<int64_t>(d);
  }
  Mismatch("a whole number", j);
}

uint64_t JsonNode::AsUInt64(uint64_t max) const {
  const Json& j = Value(m_value);
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > max) OutOfRange(j);
    return u;
  }
  if (j.is_number_integer()) OutOfRange(j); // the parser stores only negative numbers as signed
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d != std::trunc(d)) NotWhole(j);
    if (d < 0 || d >= 18446744073709551616.0 || static_cast<uint64_t>(d) > max) OutOfRange(j);
    return static_cast<uint64_t>(d);
  }
  Mismatch("a whole number", j);
}

double JsonNode::AsDouble() const {
  const Json& j = Value(m_value);
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  Mismatch("a number", j);
}

float JsonNode::AsFloat() const {
  const double d = AsDouble();
  // From 2^128 - 2^103 (half an ulp above the largest float) on, a double
  // rounds to infinity as a float.
  if (std::isfinite(d) && std::fabs(d) >= 0x1.ffffffp+127) OutOfRange(Value(m_value));
  return static_cast<float>(d);
}

std::string_view JsonNode::AsString() const {
  const Json& j = Value(m_value);
  if (!j.is_string()) Mismatch("a string", j);
  return j.get_ref<const std::string&>();
}

std::size_t JsonNode::ArraySize() const {
  const Json& j = Value(m_value);
  if (!j.is_array()) Mismatch("an array", j);
  return j.size();
}

JsonNode JsonNode::Element(std::size_t index) const { return JsonNode(&Value(m_value).at(index)); }

std::size_t JsonNode::MemberCount() const {
  const Json& j = Value(m_value);
  if (!j.is_object()) Mismatch("an object", j);
  return j.size();
}

std::string_view JsonNode::MemberName(std::size_t index) const {
  const auto& members = Value(m_value).get_ref<const Json::object_t&>();
  return (members.begin() + static_cast<std::ptrdiff_t>(index))->first;
}

JsonNode JsonNode::MemberValue(std::size_t index) const {
  const auto& members = Value(m_value).get_ref<const Json::object_t&>();
  return JsonNode(&(members.begin() + static_cast<std::ptrdiff_t>(index))->second);
}

} // namespace Engine
