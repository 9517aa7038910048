// ImGui draw lists to OpenGL: orthographic projection, scissored commands.
#include "Engine/Window/GlGuiRenderer.h"

#include "Engine/Gui/GuiFonts.h"
#include "Engine/Gui/GuiTextures.h"
#include "Engine/Render/Texture.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace Engine {

namespace {
// Draws ImGui's lists with one shader program, one vertex array and a pair of buffers refilled for
// every list. Each command picks its texture through TextureFor(), which uploads engine textures
// on first use and caches them by id. The cache holds the source textures weakly, so it never
// keeps one alive; a sweep run from Draw() frees the uploads whose source is gone. The
// constructor, Draw() and the destructor all need the OpenGL context to be current.
const char* kVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The caller owns the returned name. The new texture stays bound to the active unit.
GLuint UploadRgba(int width, int height, const unsigned char* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return id;
}
} // namespace

GlGuiRenderer::GlGuiRenderer() : m_program(kVertex, kFragment) {
  m_uProjection = m_program.Uniform("uProjection");
  m_uTexture = m_program.Uniform("uTexture");
  glGenVertexArrays(1, &m_vao);
  glGenBuffers(1, &m_vbo);
  glGenBuffers(1, &m_ibo);
  // The vertex array must be bound first, because it records the index buffer binding and the
  // attribute layout set below.
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  VertexAttribute(0, 2, GL_FLOAT, false, stride, offsetof(ImDrawVert, pos));
  VertexAttribute(1, 2, GL_FLOAT, false, stride, offsetof(ImDrawVert, uv));
  VertexAttribute(2, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(ImDrawVert, col));
  glBindVertexArray(0);

  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  GuiFonts::Atlas().GetTexDataAsRGBA32(&pixels, &w, &h);
  m_font = UploadRgba(w, h, pixels);
  // Sampling this single white texel leaves the vertex colour unchanged, so it can stand in where
  // a texture has no pixels.
  const unsigned char white[4] = {255, 255, 255, 255};
  m_white = UploadRgba(1, 1, white);
}

GlGuiRenderer::~GlGuiRenderer() {
  for (auto& [key, t] : m_textures) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &m_font);
  glDeleteTextures(1, &m_white);
  glDeleteBuffers(1, &m_vbo);
  glDeleteBuffers(1, &m_ibo);
  glDeleteVertexArrays(1, &m_vao);
}

GLuint GlGuiRenderer::TextureFor(void* id) {
  if (id == GuiFonts::TextureId()) return m_font;
  auto it = m_textures.find(id);
  const std::shared_ptr<const Texture> texture = GuiTextures::Find(id);
  if (it != m_textures.end()) {
    // Comparing the texture as well as the id catches an id that now belongs to a different
    // texture; the old upload is then deleted and replaced.
    if (texture && it->second.texture.lock() == texture) return it->second.id;
    glDeleteTextures(1, &it->second.id);
    m_textures.erase(it);
  }
  // The fallback is not cached, so the texture is looked up again at the next draw and appears
  // once it has pixels.
  if (!texture || !texture->HasPixels()) return m_white;
  const GLuint gl = UploadRgba(texture->width(), texture->height(), texture->pixels().data());
  m_textures[id] = Uploaded{texture, gl};
  return gl;
}

// TextureFor() replaces stale entries only for ids that are drawn again; this frees the rest.
void GlGuiRenderer::DropGoneTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.texture.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

void GlGuiRenderer::Draw(const ImDrawData& data, int width, int height) {
  // The sweep visits the whole cache, so it runs on every 120th call only.
  if (++m_framesSinceSweep >= 120) {
    m_framesSinceSweep = 0;
    DropGoneTextures();
  }
  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);

  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Column by column, with y pointing down: for a display of 800 by 600 at the origin, x = 0 and
  // 800 map to -1 and 1, and y = 0 and 600 map to 1 and -1.
  const float projection[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0,
                                (r + l) / (l - r), (t + b) / (b - t), 0, 1};
  m_program.Use();
  glUniformMatrix4fv(m_uProjection, 1, GL_FALSE, projection);
  glUniform1i(m_uTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);

  // Clip rectangles come in display units but glScissor takes framebuffer pixels: a framebuffer
  // 1600 wide for a display 800 wide gives a factor of 2.
  const float sx = data.DisplaySize.x > 0 ? static_cast<float>(width) / data.DisplaySize.x : 1.0f;
  const float sy = data.DisplaySize.y > 0 ? static_cast<float>(height) / data.DisplaySize.y : 1.0f;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // Each list overwrites the buffers, so its commands' index offsets count from the start of
    // that list.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue; // none of ours uses callbacks
      const float x0 = (cmd.ClipRect.x - l) * sx, y0 = (cmd.ClipRect.y - t) * sy;
      const float x1 = (cmd.ClipRect.z - l) * sx, y1 = (cmd.ClipRect.w - t) * sy;
      // Nothing would be visible, and glScissor rejects a negative width or height.
      if (x1 <= x0 || y1 <= y0) continue;
      // OpenGL measures from the bottom edge: at height 600, a clip rectangle whose lower edge is
      // at y1 = 200 starts at 400.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.GetTexID()));
      // The vertex offset is always 0: the renderer does not announce
      // ImGuiBackendFlags_RendererHasVtxOffset (OpenGL ES 3.0 has no base vertex).
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
    }
  }
  // Left on, the scissor would also cut later clears and draws. Blending stays on, and culling and
  // the depth test stay off, so later drawing must set what it needs.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

} // namespace Engine
