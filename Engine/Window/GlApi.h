// The OpenGL calls the renderers use: OpenGL 3.3 core through libepoxy on the
// desktop, OpenGL ES 3.0 (WebGL 2) on the web. The shaders are written once
// for both; ShaderSource() gives a shader its version line and precision.
#pragma once
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace Engine {

// `body` (a shader without its #version line) with the line this platform's
// dialect needs: "#version 330 core", or "#version 300 es" with high precision.
std::string ShaderSource(const char* body);

} // namespace Engine
