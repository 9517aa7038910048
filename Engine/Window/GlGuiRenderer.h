// Draws Dear ImGui draw data (the retained UI and the immediate-mode GUI)
// with OpenGL 3.3: the shared font atlas uploaded once, other textures
// uploaded from their pixels on first use and released once they are gone.
#pragma once
#include "Engine/Window/GlProgram.h"

#include <memory>
#include <unordered_map>

struct ImDrawData;

namespace Engine {

class Texture;

class GlGuiRenderer {
public:
  GlGuiRenderer();
  ~GlGuiRenderer();
  GlGuiRenderer(const GlGuiRenderer&) = delete;
  GlGuiRenderer& operator=(const GlGuiRenderer&) = delete;

  void Draw(const ImDrawData& data, int width, int height);

private:
  struct Uploaded {
    std::weak_ptr<const Texture> texture;
    GLuint id = 0;
  };
  GLuint TextureFor(void* id);
  void DropGoneTextures();

  GlProgram m_program;
  GLint m_uProjection, m_uTexture;
  GLuint m_vao = 0, m_vbo = 0, m_ibo = 0;
  GLuint m_font = 0;
  GLuint m_white = 0; // stands in for a texture that is gone
  std::unordered_map<const void*, Uploaded> m_textures;
  int m_framesSinceSweep = 0;
};

} // namespace Engine
