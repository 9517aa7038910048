// How each kind of value is written to and read from JSON: bool, integers,
// float/double, strings, enumerations (as numbers), DateTime (ISO 8601 text),
// vectors (arrays), ordered and sorted maps (objects), shared_ptr and optional
// (null when empty) and described records (objects, members in declaration
// order). Reading a value of the wrong kind throws JsonError with its path.
#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Json/JsonDocument.h"
#include "Engine/Json/JsonError.h"
#include "Engine/Json/JsonWriter.h"
#include "Engine/Json/UnknownMembers.h"
#include "Engine/Text/Concat.h"
#include "Engine/Text/NumberText.h"
#include "Engine/Time/DateTime.h"

#include <concepts>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// Turns C++ values into JsonWriter calls and parsed nodes back into values, choosing the code for
// each type at compile time. Write and Read recurse through list elements, map values, pointees
// and enum numbers. For a record they walk the list from FieldsOf, whose stored functions call
// Write and Read again for each member. During reading, every nested step runs inside Within, so
// an error gathers its path as it travels outwards.
template <class T> class FieldList;

// A record describes its fields once, in declaration order:
//   static void DescribeFields(Engine::FieldList<PlayerSecret>& f) {
//     f.Add("gold", &PlayerSecret::gold);
//   }
template <class T>
concept DescribedRecord = requires(FieldList<T>& fields) {
  // Only the validity of this call is checked. The parameter is a reference, so FieldList may
  // still be an incomplete type here.
  T::DescribeFields(fields);
};

template <DescribedRecord T> const FieldList<T>& FieldsOf();

namespace JsonDetail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

// Only these two map templates match; another map type, such as std::unordered_map, fails
// JsonSerializable unless it describes its own fields.
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class H> struct IsMap<OrderedMap<K, V, H>> : std::true_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// bool is excluded because it has its own JSON form. Plain char is excluded too, which leaves a
// char member without any JSON form.
template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

template <class T>
concept MapKey = std::same_as<T, std::string> || Integer<T>;

// Depends on T so that a static_assert on it fires only when the final else branch is
// instantiated, not whenever the template is parsed.
template <class T> inline constexpr bool Unsupported = false;

template <class K> std::string KeyText(const K& key) {
  if constexpr (std::same_as<K, std::string>)
    return key;
  else
    return std::to_string(key);
}

template <class K> K KeyFromText(std::string_view text) {
  if constexpr (std::same_as<K, std::string>) {
    return std::string(text);
  } else {
    // The key type sets the accepted range, so a name that does not fit K is an error and is never
    // wrapped to another key.
    const auto key = NumberText::ParseInt<K>(text);
    if (!key) throw JsonError("member name \"" + std::string(text) + "\" is not a whole number in range");
    return *key;
  }
}

} // namespace JsonDetail

// Types the JSON facility can write and read.
template <class T>
concept JsonSerializable = std::same_as<T, bool> || JsonDetail::Integer<T> || std::floating_point<T> ||
    std::same_as<T, std::string> || std::is_enum_v<T> || std::same_as<T, DateTime> ||
    JsonDetail::IsVector<T>::value || JsonDetail::IsMap<T>::value || JsonDetail::IsSharedPtr<T>::value ||
    JsonDetail::IsOptional<T>::value || DescribedRecord<T>;

namespace Json {

template <class T> void Write(JsonWriter& out, const T& value);
template <class T> void Read(const JsonNode& node, T& value);

namespace Detail {

// Runs `read` and puts `segment` in front of the path of any JsonError.
template <class F> void Within(std::string_view segment, F&& read) {
  // Stays alive until the function exits, also by exception, so names noted by nested reads are
  // recorded while this segment is in place.
  const UnknownMembers::Segment position(segment);
  try {
    read();
  } catch (const JsonError& e) {
    // Each level adds its own segment as the error unwinds: a failure in "gold" of the second item
    // of "items" collects ".gold", then "[1]", then ".items", giving ".items[1].gold".
    throw e.Within(segment);
  }
}

template <class T> void ReadRecord(const JsonNode& node, T& record) {
  if (node.IsNull()) {
    record = T{};
    return;
  }
  const auto& fields = FieldsOf<T>().Fields();
  const std::size_t count = node.MemberCount();
  std::size_t guess = 0; // members usually come in declaration order
  for (std::size_t m = 0; m < count; ++m) {
    const std::string_view name = node.MemberName(m);
    bool described = false;
    for (std::size_t k = 0; k < fields.size() && !described; ++k) {
      const std::size_t f = (guess + k) % fields.size();
      if (fields[f].name != name) continue;
      // Concat: GCC 12 -Wrestrict false positive with +
      Within(Concat({".", name}), [&] { fields[f].read(record, node.MemberValue(m)); });
      guess = f + 1;
      described = true;
    }
    if (!described)
      if (UnknownMembers* unknown = UnknownMembers::Current()) unknown->Note(name);
  }
}

} // namespace Detail

template <class T> void Write(JsonWriter& out, const T& value) {
  using namespace JsonDetail;
  if constexpr (std::same_as<T, bool>) {
    out.Bool(value);
  } else if constexpr (Integer<T> && std::is_signed_v<T>) {
    out.Int(value);
  } else if constexpr (Integer<T>) {
    out.UInt(value);
  } else if constexpr (std::same_as<T, float>) {
    out.Float(value);
  } else if constexpr (std::floating_point<T>) {
    out.Double(static_cast<double>(value));
  } else if constexpr (std::same_as<T, std::string>) {
    out.String(value);
  } else if constexpr (std::is_enum_v<T>) {
    Write(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::same_as<T, DateTime>) {
    out.String(value.ToIsoString());
  } else if constexpr (IsVector<T>::value) {
    out.BeginArray();
    // The cast matters for std::vector<bool>, whose elements come out as proxy objects; without it
    // Write would deduce the proxy type and fail to compile.
    for (const auto& item : value)
      Write(out, static_cast<const typename T::value_type&>(item));
    out.EndArray();
  } else if constexpr (IsMap<T>::value) {
    static_assert(MapKey<typename T::key_type>, "map keys must be strings or integers");
    out.BeginObject();
    for (const auto& [key, item] : value) {
      out.Key(KeyText(key));
      Write(out, item);
    }
    out.EndObject();
  } else if constexpr (IsSharedPtr<T>::value || IsOptional<T>::value) {
    if (value)
      Write(out, *value);
    else
      out.Null();
  } else if constexpr (DescribedRecord<T>) {
    out.BeginObject();
    for (const auto& field : FieldsOf<T>().Fields()) {
      out.Key(field.name);
      field.write(value, out);
    }
    out.EndObject();
  } else {
    static_assert(Unsupported<T>, "this type cannot be written as JSON");
  }
}

// Null reads as the empty value for strings, containers and records (their
// counterpart of a null reference) and as empty for shared_ptr and optional;
// for bool, numbers, enumerations and DateTime it is an error. Containers are
// replaced; a record is read into its current value, so members missing from
// the text keep what they held.
template <class T> void Read(const JsonNode& node, T& value) {
  using namespace JsonDetail;
  if constexpr (std::same_as<T, bool>) {
    value = node.AsBool();
  } else if constexpr (Integer<T> && std::is_signed_v<T>) {
    value = static_cast<T>(node.AsInt64(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else if constexpr (Integer<T>) {
    value = static_cast<T>(node.AsUInt64(std::numeric_limits<T>::max()));
  } else if constexpr (std::same_as<T, float>) {
    value = node.AsFloat();
  } else if constexpr (std::floating_point<T>) {
    value = static_cast<T>(node.AsDouble());
  } else if constexpr (std::same_as<T, std::string>) {
    value = node.IsNull() ? std::string() : std::string(node.AsString());
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    Read(node, number);
    value = static_cast<T>(number);
  } else if constexpr (std::same_as<T, DateTime>) {
    const std::string_view text = node.AsString();
    const auto parsed = DateTime::ParseIso(text);
    // Concat: GCC 12 -Wrestrict false positive with +
    if (!parsed) throw JsonError(Concat({"\"", text, "\" is not an ISO 8601 date-time"}));
    value = *parsed;
  } else if constexpr (IsVector<T>::value) {
    T items;
    if (!node.IsNull()) {
      const std::size_t size = node.ArraySize();
      items.reserve(size);
      for (std::size_t i = 0; i < size; ++i) {
        typename T::value_type item{};
        // Concat: GCC 12 -Wrestrict false positive with +
        Detail::Within(Concat({"[", std::to_string(i), "]"}), [&] { Read(node.Element(i), item); });
        items.push_back(std::move(item));
      }
    }
    value = std::move(items);
  } else if constexpr (IsMap<T>::value) {
    static_assert(MapKey<typename T::key_type>, "map keys must be strings or integers");
    T items;
    if (!node.IsNull()) {
      const std::size_t count = node.MemberCount();
      for (std::size_t m = 0; m < count; ++m) {
        const std::string_view name = node.MemberName(m);
        Detail::Within(Concat({".", name}), [&] { // Concat: GCC 12 -Wrestrict false positive with +
          typename T::mapped_type item{};
          Read(node.MemberValue(m), item);
          items.insert_or_assign(KeyFromText<typename T::key_type>(name), std::move(item));
        });
      }
    }
    value = std::move(items);
  } else if constexpr (IsSharedPtr<T>::value) {
    if (node.IsNull()) {
      value.reset();
    } else {
      auto fresh = std::make_shared<typename T::element_type>();
      Read(node, *fresh);
      value = std::move(fresh);
    }
  } else if constexpr (IsOptional<T>::value) {
    if (node.IsNull()) {
      value.reset();
    } else {
      typename T::value_type inner{};
      Read(node, inner);
      value = std::move(inner);
    }
  } else if constexpr (DescribedRecord<T>) {
    Detail::ReadRecord(node, value);
  } else {
    static_assert(Unsupported<T>, "this type cannot be read from JSON");
  }
}

} // namespace Json
} // namespace Engine
