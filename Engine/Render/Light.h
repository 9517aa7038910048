// The scene's directional light with its soft sky-and-ground ambient: the
// first active one is the frame's lighting; without one the renderer's
// default lighting applies.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Graphics/RenderList.h"

namespace Engine {

class Light final : public ComponentOf<Light> {
public:
  Light() = default;
  explicit Light(Lighting lighting) { SetLighting(lighting); }

  const Lighting& lighting() const { return m_lighting; }
  // The direction towards the light is normalised; a zero one keeps the old.
  void SetLighting(Lighting lighting) {
    const Vec3 toward = Normalized(lighting.towardLight);
    if (toward == Vec3{}) lighting.towardLight = m_lighting.towardLight;
    else lighting.towardLight = toward;
    m_lighting = lighting;
  }

private:
  Lighting m_lighting;
};

} // namespace Engine
