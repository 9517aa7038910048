// The depth texture directional shadows are drawn into and read from: a
// square depth-only framebuffer whose texture compares depths when sampled
// (for a sampler2DShadow), with everything outside it reading as lit.
#pragma once
#include "Engine/Window/GlApi.h"

namespace Engine {

class GlShadowMap {
public:
  static constexpr int kSize = 1024;

  GlShadowMap();
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // Binds the framebuffer at the map's size and clears it.
  void Begin();
  // Back to the window's framebuffer.
  void End(int width, int height);
  GLuint texture() const { return m_texture; }

private:
  GLuint m_framebuffer = 0;
  GLuint m_texture = 0;
};

} // namespace Engine
