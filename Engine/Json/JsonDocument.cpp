// JsonDocument: a tree of its own, built from the parser's events, that keeps
// each fractional number's text so a float is read from the text itself (one
// rounding, not two through a double); members in document order. Also the
// typed accessors of JsonNode with their error messages.
#include "Engine/Json/JsonDocument.h"

#include "Engine/Json/LenientJson.h"
#include "Engine/Text/NumberText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Engine {

struct JsonDocument::Value {
  enum class Number : uint8_t { Signed, Unsigned, Fraction };

  JsonNode::Kind kind = JsonNode::Kind::Null;
  Number number = Number::Signed;
  bool boolean = false;
  int64_t whole = 0;
  uint64_t unsignedWhole = 0;
  double real = 0.0;
  std::string text;               // a string's characters, or a fractional number as written
  std::vector<Value> items;       // array elements, or object member values
  std::vector<std::string> names; // object member names, beside `items`
};

namespace {

using Value = JsonDocument::Value;
using Kind = JsonNode::Kind;
using Json = nlohmann::json;

const Value& ValueOf(const void* value) { return *static_cast<const Value*>(value); }

// The number as the messages show it.
std::string NumberText(const Value& v) {
  switch (v.number) {
  case Value::Number::Signed: return std::to_string(v.whole);
  case Value::Number::Unsigned: return std::to_string(v.unsignedWhole);
  case Value::Number::Fraction: return Json(v.real).dump();
  }
  return {};
}

[[noreturn]] void Mismatch(const char* expected, const Value& found) {
  throw JsonError(std::string("expected ") + expected + ", found " + JsonKindName(found.kind));
}

[[noreturn]] void OutOfRange(const Value& number) {
  throw JsonError("number " + NumberText(number) + " is out of range");
}

[[noreturn]] void NotWhole(const Value& number) {
  throw JsonError("number " + NumberText(number) + " is not a whole number");
}

// The parser's message without its own prefix ("[json.exception...] ").
std::string ParseMessage(const std::exception& e) {
  const std::string what = e.what();
  const std::size_t end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

// Builds the tree from the parser's events. `m_open` holds the arrays and
// objects being filled, innermost last; each is the last item of the one
// before it, so growing the innermost never moves the others. A repeated
// member name keeps its first place and takes the last value.
class TreeBuilder final : public Json::json_sax_t {
public:
  explicit TreeBuilder(Value& root) : m_root(root) {}

  bool null() override {
    Put(Kind::Null);
    return true;
  }
  bool boolean(bool b) override {
    Put(Kind::Bool).boolean = b;
    return true;
  }
  bool number_integer(number_integer_t n) override {
    Put(Kind::Number).whole = n; // Signed is the default form
    return true;
  }
  bool number_unsigned(number_unsigned_t n) override {
    Value& v = Put(Kind::Number);
    v.number = Value::Number::Unsigned;
    v.unsignedWhole = n;
    return true;
  }
  bool number_float(number_float_t n, const string_t& text) override {
    Value& v = Put(Kind::Number);
    v.number = Value::Number::Fraction;
    v.real = n;
    v.text = text;
    return true;
  }
  bool string(string_t& s) override {
    Put(Kind::String).text = std::move(s);
    return true;
  }
  bool binary(binary_t&) override { return false; } // JSON text has none
  bool start_object(std::size_t) override { return Open(Kind::Object); }
  bool key(string_t& name) override {
    Value& object = *m_open.back();
    m_slot = object.names.size();
    for (std::size_t i = 0; i < object.names.size(); ++i)
      if (object.names[i] == name) m_slot = i;
    m_pendingName = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Kind::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
    throw JsonError("invalid text: " + ParseMessage(e));
  }

private:
  // A new value of `kind` as the root, the next array element or the current
  // member; returns it.
  Value& Put(Kind kind) {
    Value v;
    v.kind = kind;
    if (m_open.empty()) return m_root = std::move(v);
    Value& parent = *m_open.back();
    if (parent.kind == Kind::Array) return parent.items.emplace_back(std::move(v));
    if (m_slot < parent.items.size()) return parent.items[m_slot] = std::move(v);
    parent.names.emplace_back(m_pendingName);
    return parent.items.emplace_back(std::move(v));
  }
  bool Open(Kind kind) {
    m_open.push_back(&Put(kind));
    return true;
  }
  bool Close() {
    m_open.pop_back();
    return true;
  }

  Value& m_root;
  std::vector<Value*> m_open;
  std::size_t m_slot = 0;     // where the next member value goes
  std::string m_pendingName; // its name, when it is a new member
};

} // namespace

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

JsonDocument::JsonDocument(std::string_view text) : m_root(std::make_unique<Value>()) {
  const std::string standard = ToStandardJson(text, MaxDepth);
  TreeBuilder builder(*m_root);
  try {
    Json::sax_parse(standard, &builder);
  } catch (const Json::exception& e) {
    throw JsonError("invalid text: " + ParseMessage(e));
  }
}

JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonNode JsonDocument::Root() const { return JsonNode(m_root.get()); }

JsonNode::Kind JsonNode::GetKind() const { return ValueOf(m_value).kind; }

bool JsonNode::AsBool() const {
  const Value& v = ValueOf(m_value);
  if (v.kind != Kind::Bool) Mismatch("a boolean", v);
  return v.boolean;
}

int64_t JsonNode::AsInt64(int64_t min, int64_t max) const {
  const Value& v = ValueOf(m_value);
  if (v.kind != Kind::Number) Mismatch("a whole number", v);
  switch (v.number) {
  case Value::Number::Unsigned:
    if (max < 0 || v.unsignedWhole > static_cast<uint64_t>(max)) OutOfRange(v);
    return static_cast<int64_t>(v.unsignedWhole);
  case Value::Number::Signed:
    if (v.whole < min || v.whole > max) OutOfRange(v);
    return v.whole;
  case Value::Number::Fraction: {
    const double d = v.real;
    if (d != std::trunc(d)) NotWhole(v);
    // 2^63 is exactly representable; anything at or beyond it is out of range.
    if (d < static_cast<double>(min) || d >= 9223372036854775808.0 || static_cast<int64_t>(d) > max)
      OutOfRange(v);
    return static_cast<int64_t>(d);
  }
  }
  Mismatch("a whole number", v);
}

uint64_t JsonNode::AsUInt64(uint64_t max) const {
  const Value& v = ValueOf(m_value);
  if (v.kind != Kind::Number) Mismatch("a whole number", v);
  switch (v.number) {
  case Value::Number::Unsigned:
    if (v.unsignedWhole > max) OutOfRange(v);
    return v.unsignedWhole;
  case Value::Number::Signed: OutOfRange(v); // the parser gives only negative numbers as signed
  case Value::Number::Fraction: {
    const double d = v.real;
    if (d != std::trunc(d)) NotWhole(v);
    if (d < 0 || d >= 18446744073709551616.0 || static_cast<uint64_t>(d) > max) OutOfRange(v);
    return static_cast<uint64_t>(d);
  }
  }
  Mismatch("a whole number", v);
}

namespace {
// The special values written as strings, or nullopt for any other string.
template <class T> std::optional<T> SpecialNumber(const Value& v) {
  if (v.text == "NaN") return std::numeric_limits<T>::quiet_NaN();
  if (v.text == "Infinity") return std::numeric_limits<T>::infinity();
  if (v.text == "-Infinity") return -std::numeric_limits<T>::infinity();
  return std::nullopt;
}
} // namespace

double JsonNode::AsDouble() const {
  const Value& v = ValueOf(m_value);
  if (v.kind == Kind::Number) {
    switch (v.number) {
    case Value::Number::Signed: return static_cast<double>(v.whole);
    case Value::Number::Unsigned: return static_cast<double>(v.unsignedWhole);
    case Value::Number::Fraction: return v.real;
    }
  }
  if (v.kind == Kind::String)
    if (auto special = SpecialNumber<double>(v)) return *special;
  Mismatch("a number", v);
}

float JsonNode::AsFloat() const {
  const Value& v = ValueOf(m_value);
  if (v.kind == Kind::Number) {
    switch (v.number) {
    case Value::Number::Signed: return static_cast<float>(v.whole);
    case Value::Number::Unsigned: return static_cast<float>(v.unsignedWhole);
    case Value::Number::Fraction:
      // Rounded once, from the text; a finite number beyond the float range
      // gives no value.
      if (auto f = NumberText::ParseFloat(v.text)) return *f;
      OutOfRange(v);
    }
  }
  if (v.kind == Kind::String)
    if (auto special = SpecialNumber<float>(v)) return *special;
  Mismatch("a number", v);
}

std::string_view JsonNode::AsString() const {
  const Value& v = ValueOf(m_value);
  if (v.kind != Kind::String) Mismatch("a string", v);
  return v.text;
}

std::size_t JsonNode::ArraySize() const {
  const Value& v = ValueOf(m_value);
  if (v.kind != Kind::Array) Mismatch("an array", v);
  return v.items.size();
}

JsonNode JsonNode::Element(std::size_t index) const { return JsonNode(&ValueOf(m_value).items.at(index)); }

std::size_t JsonNode::MemberCount() const {
  const Value& v = ValueOf(m_value);
  if (v.kind != Kind::Object) Mismatch("an object", v);
  return v.items.size();
}

std::string_view JsonNode::MemberName(std::size_t index) const { return ValueOf(m_value).names.at(index); }

JsonNode JsonNode::MemberValue(std::size_t index) const { return JsonNode(&ValueOf(m_value).items.at(index)); }

} // namespace Engine
