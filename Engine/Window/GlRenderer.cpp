// Scene, then GUI; read-back of the back buffer.
#include "Engine/Window/GlRenderer.h"

#include "Engine/Window/GlGuiRenderer.h"
#include "Engine/Window/GlSceneRenderer.h"

#include <cstring>

namespace Engine {

// Draws a frame as scene first, then GUI, because the scene pass clears the colour buffer. Both
// passes and the read-back share the stored drawable size, which SetDrawableSize keeps at 1 or
// more. ReadPixels takes the back buffer, so it belongs after DrawFrame and before the swap.
struct GlRenderer::Impl {
  GlSceneRenderer scene;
  GlGuiRenderer gui;
  int width = 1, height = 1;
};

GlRenderer::GlRenderer() : m_impl(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::SetDrawableSize(int width, int height) {
  m_impl->width = width > 0 ? width : 1;
  m_impl->height = height > 0 ? height : 1;
}

void GlRenderer::DrawFrame(const RenderList& scene, const ImDrawData* gui) {
  m_impl->scene.Draw(scene, m_impl->width, m_impl->height);
  if (gui) m_impl->gui.Draw(*gui, m_impl->width, m_impl->height);
}

std::vector<std::uint8_t> GlRenderer::ReadPixels(int& width, int& height) const {
  width = m_impl->width;
  height = m_impl->height;
  const std::size_t row = static_cast<std::size_t>(width) * 4u;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  // OpenGL returns the bottom row first: with height 3, output row 0 comes from row 2 and row 2
  // from row 0.
  for (int y = 0; y < height; ++y)
    std::memcpy(&topDown[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
  for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255; // the window shows no transparency
  return topDown;
}

} // namespace Engine
