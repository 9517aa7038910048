// Mesh renderers for the built-in primitives, coloured by a shared material.
// Unit primitives, scaled by the transform: box 1 x 1 x 1, sphere of diameter 1,
// capsule and cylinder 2 high and 1 across (along Y), plane 10 x 10 facing +Y.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Render/Material.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

const char* PrimitiveName(PrimitiveType type);
// "Box", "Sphere", "Capsule", "Cylinder", "Plane"; anything else is empty.
std::optional<PrimitiveType> ParsePrimitive(std::string_view name);

class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType mesh, std::shared_ptr<Material> material = nullptr)
      : m_mesh(mesh), m_material(std::move(material)) {}

  PrimitiveType mesh() const { return m_mesh; }
  void SetMesh(PrimitiveType mesh) { m_mesh = mesh; }
  // The shared material; empty draws with the default (white) material.
  const std::shared_ptr<Material>& material() const { return m_material; }
  void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

private:
  PrimitiveType m_mesh = PrimitiveType::Box;
  std::shared_ptr<Material> m_material;
};

} // namespace Engine
