// Primitive names as configuration files spell them.
#include "Engine/Render/MeshRenderer.h"

#include <array>
#include <utility>

namespace Engine {

namespace {
// Turns primitive types into text and back through one table, so both directions agree; a new type
// needs its own row and a larger array count.
constexpr std::array<std::pair<PrimitiveType, const char*>, 5> kNames{{
    {PrimitiveType::Box, "Box"},
    {PrimitiveType::Sphere, "Sphere"},
    {PrimitiveType::Capsule, "Capsule"},
    {PrimitiveType::Cylinder, "Cylinder"},
    {PrimitiveType::Plane, "Plane"},
}};
} // namespace

const char* PrimitiveName(PrimitiveType type) {
  for (auto& [t, name] : kNames)
    if (t == type) return name;
  // Reached only by a value that has no row in kNames.
  return "Box";
}

std::optional<PrimitiveType> ParsePrimitive(std::string_view name) {
  // The match is exact and case-sensitive: "box" finds nothing.
  for (auto& [t, n] : kNames)
    if (name == n) return t;
  return std::nullopt;
}

} // namespace Engine
