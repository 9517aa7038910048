// The window's renderer: the 3D scene, then the GUI draw data on top, into
// the current OpenGL 3.3 context's default framebuffer at the drawable size.
// Reads the frame back for screenshots.
#pragma once
#include "Engine/Graphics/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class GlRenderer final : public Renderer {
public:
  // Needs a current context; throws std::runtime_error when the shaders fail.
  GlRenderer();
  ~GlRenderer() override;

  void SetDrawableSize(int width, int height);
  void DrawFrame(const RenderList& scene, const ImDrawData* gui) override;
  // The pixels of the frame drawn last (before it is shown), opaque RGBA
  // rows from the top.
  std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
