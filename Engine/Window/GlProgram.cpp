// Shader compilation and linking with readable errors.
#include "Engine/Window/GlProgram.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
// Turns a pair of shader bodies into a linked program and offers two helpers for vertex attributes
// and refilled buffers. The GlProgram constructor sends both bodies through Compile, which puts
// the platform's version header in front with ShaderSource, then links them; InfoLog fetches the
// driver's text for whichever step fails. Each failing path deletes the GL objects it made before
// the exception leaves.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.c_str();
}

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  const std::string text = ShaderSource(source);
  const char* texts[] = {text.c_str()};
  glShaderSource(shader, 1, texts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}
} // namespace

// GLSL wants the version directive ahead of everything else, so bodies must not carry their own.
// ES fragment shaders have no default precision for float or sampler2DShadow, hence the extra
// lines.
std::string ShaderSource(const char* body) {
#ifdef __EMSCRIPTEN__
  return std::string("#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n") + body;
#else
  return std::string("#version 330 core\n") + body;
#endif
}

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  m_id = glCreateProgram();
  glAttachShader(m_id, vs);
  glAttachShader(m_id, fs);
  glLinkProgram(m_id);
  // An attached shader is only flagged here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(m_id, true);
    glDeleteProgram(m_id);
    throw std::runtime_error("shader program does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  if (m_id) glDeleteProgram(m_id);
}

void VertexAttribute(GLuint index, GLint size, GLenum type, bool normalized, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// From capacity 0, 100 bytes allocate 200; a later 150 reuses them and 201 allocates 402.
// Reallocating keeps the buffer's name, so vertex arrays that point at it stay valid.
void FillGrowing(GLenum target, GLsizeiptr& capacity, GLsizeiptr bytes, const void* data) {
  if (bytes > capacity) {
    capacity = bytes * 2;
    glBufferData(target, capacity, nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(target, 0, bytes, data);
}

} // namespace Engine
