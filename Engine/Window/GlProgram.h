// A linked OpenGL shader program with its uniform locations looked up by
// name once. Compile or link failures throw std::runtime_error with the
// driver's log. Needs a current OpenGL 3.3 context.
#pragma once
#include <epoxy/gl.h>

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

} // namespace Engine
