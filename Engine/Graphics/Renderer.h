// Renderers draw a frame's scene and GUI draw data; the window has the
// OpenGL one, headless runs use NullRenderer, which draws nothing and keeps
// counts of what it was given.
#pragma once
#include "Engine/Graphics/RenderList.h"

#include <cstddef>

struct ImDrawData;

namespace Engine {

class Renderer {
public:
  virtual ~Renderer() = default;
  // `gui` is null when no GUI frame ran.
  virtual void DrawFrame(const RenderList& scene, const ImDrawData* gui) = 0;
};

class NullRenderer final : public Renderer {
public:
  void DrawFrame(const RenderList& scene, const ImDrawData* gui) override {
    ++frames;
    meshes = scene.meshes.size();
    tubes = scene.tubes.size();
    particles = scene.particles.size();
    hadGui = gui != nullptr;
  }

  long frames = 0;
  std::size_t meshes = 0, tubes = 0, particles = 0;
  bool hadGui = false;
};

} // namespace Engine
