// A linked OpenGL shader program with its uniform locations looked up by
// name; compile or link failures throw std::runtime_error with the driver's
// log. Also the two buffer chores the renderers share. Needs a current
// OpenGL 3.3 context.
#pragma once
#include "Engine/Window/GlApi.h"

#include <cstddef>

namespace Engine {

class GlProgram {
public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return m_id; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(m_id, name); }
  void Use() const { glUseProgram(m_id); }

private:
  GLuint m_id = 0;
};

// Vertex attribute `index` of the bound vertex array: `size` values of `type`
// at `offset` bytes into each `stride`-byte vertex of the bound buffer.
void VertexAttribute(GLuint index, GLint size, GLenum type, bool normalized, GLsizei stride, std::size_t offset);
// Refills the buffer bound to `target` with `bytes` of `data`, growing it
// (to twice the need) only when it is too small.
void FillGrowing(GLenum target, GLsizeiptr& capacity, GLsizeiptr bytes, const void* data);

} // namespace Engine
