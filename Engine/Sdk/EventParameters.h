// The parameters an app event carries: names in insertion order, each with a
// flag, a whole number, a real number or a text; written as one JSON object.
#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Json/JsonWriter.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Engine {

using EventValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
using EventParameters = OrderedMap<std::string, EventValue>;

// The value in its JSON form: true/false, a number (real numbers in their
// shortest exact text) or a string.
void WriteEventValue(JsonWriter& out, const EventValue& value);
// One member per entry, in insertion order: {"count":1,"Dx":1}.
void WriteEventParameters(JsonWriter& out, const EventParameters& parameters);
std::string EventParametersToJson(const EventParameters& parameters);

} // namespace Engine
