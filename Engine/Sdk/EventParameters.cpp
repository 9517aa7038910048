// JSON writing of event parameters.
#include "Engine/Sdk/EventParameters.h"

#include <type_traits>

namespace Engine {

// Writes event parameters through a JsonWriter, choosing the writer call by the type the variant
// holds. WriteEventParameters wraps the entries in an object, and EventParametersToJson does so on
// a writer of its own.
void WriteEventValue(JsonWriter& out, const EventValue& value) {
  std::visit(
      [&out](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // Exact type tests leave only std::string for the last branch; a new EventValue
        // alternative would land there too.
        if constexpr (std::is_same_v<V, bool>)
          out.Bool(v);
        else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>)
          out.Int(v);
        else if constexpr (std::is_same_v<V, float>)
          out.Float(v);
        else if constexpr (std::is_same_v<V, double>)
          out.Double(v);
        else
          out.String(v);
      },
      value);
}

void WriteEventParameters(JsonWriter& out, const EventParameters& parameters) {
  out.BeginObject();
  for (const auto& [name, value] : parameters) {
    out.Key(name);
    WriteEventValue(out, value);
  }
  out.EndObject();
}

std::string EventParametersToJson(const EventParameters& parameters) {
  JsonWriter out;
  WriteEventParameters(out, parameters);
  return out.Take();
}

} // namespace Engine
