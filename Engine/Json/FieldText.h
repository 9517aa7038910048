// The text form of a field's value, for tools that show and edit fields as
// text (a cheat panel, a sheet importer): "True"/"False", plain integers,
// general-format numbers ("," accepted when reading), raw strings, enumeration
// member names when the enumeration lists them, ISO 8601 date-times, and JSON
// for everything else.
#pragma once
#include "Engine/Json/JsonCodec.h"

#include <string>
#include <string_view>

namespace Engine {

// Member names of an enumeration, for its text form. Specialize with
//   template <> struct EnumMembers<GameState> {
//     static constexpr EnumMember<GameState> list[] = {{GameState::Init, "Init"}, ...};
//   };
// Without it an enumeration's text is its number.
template <class E> struct EnumMember {
  E value;
  std::string_view name;
};
template <class E> struct EnumMembers {};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumMembers<E>::list;
};

template <JsonSerializable V> std::string ValueToText(const V& value);
// Leaves `value` unchanged and returns false when the text does not parse.
template <JsonSerializable V> bool ValueFromText(std::string_view text, V& value);

namespace FieldTextDetail {
bool ParseBool(std::string_view text, bool& value);
} // namespace FieldTextDetail

template <JsonSerializable V> std::string ValueToText(const V& value) {
  if constexpr (std::same_as<V, bool>) {
    return value ? "True" : "False";
  } else if constexpr (JsonDetail::Integer<V>) {
    return std::to_string(value);
  } else if constexpr (std::same_as<V, float>) {
    return NumberText::FormatFloat(value);
  } else if constexpr (std::floating_point<V>) {
    return NumberText::FormatDouble(static_cast<double>(value));
  } else if constexpr (std::same_as<V, std::string>) {
    return value;
  } else if constexpr (std::is_enum_v<V>) {
    if constexpr (NamedEnum<V>)
      for (const auto& member : EnumMembers<V>::list)
        if (member.value == value) return std::string(member.name);
    return std::to_string(static_cast<std::underlying_type_t<V>>(value));
  } else if constexpr (std::same_as<V, DateTime>) {
    return value.ToIsoString();
  } else {
    JsonWriter out;
    Json::Write(out, value);
    return out.Take();
  }
}

template <JsonSerializable V> bool ValueFromText(std::string_view text, V& value) {
  if constexpr (std::same_as<V, bool>) {
    return FieldTextDetail::ParseBool(text, value);
  } else if constexpr (JsonDetail::Integer<V>) {
    const auto parsed = NumberText::ParseInt<V>(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
  } else if constexpr (std::same_as<V, float>) {
    const auto parsed = NumberText::ParseFloat(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
  } else if constexpr (std::floating_point<V>) {
    const auto parsed = NumberText::ParseDouble(text);
    if (parsed) value = static_cast<V>(*parsed);
    return parsed.has_value();
  } else if constexpr (std::same_as<V, std::string>) {
    value = std::string(text);
    return true;
  } else if constexpr (std::is_enum_v<V>) {
    if constexpr (NamedEnum<V>)
      for (const auto& member : EnumMembers<V>::list)
        if (member.name == text) {
          value = member.value;
          return true;
        }
    const auto number = NumberText::ParseInt<std::underlying_type_t<V>>(text);
    if (number) value = static_cast<V>(*number);
    return number.has_value();
  } else if constexpr (std::same_as<V, DateTime>) {
    const auto parsed = DateTime::ParseIso(NumberText::TrimAsciiSpace(text));
    if (parsed) value = *parsed;
    return parsed.has_value();
  } else {
    try {
      const JsonDocument document(text);
      V parsed = value;
      Json::Read(document.Root(), parsed);
      value = std::move(parsed);
      return true;
    } catch (const JsonError&) {
      return false;
    }
  }
}

} // namespace Engine
