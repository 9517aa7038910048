// Draws a render list with OpenGL 3.3: per camera, the primitive meshes lit
// by a directional light with a sky/ground ambient (opaque first, then the
// see-through ones), the rope tubes, and the particles as soft round
// billboards. Buffers are made once and refilled per frame.
#pragma once
#include "Engine/Graphics/MeshData.h"
#include "Engine/Graphics/RenderList.h"
#include "Engine/Window/GlProgram.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class GlSceneRenderer {
public:
  GlSceneRenderer();
  ~GlSceneRenderer();
  GlSceneRenderer(const GlSceneRenderer&) = delete;
  GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

  void Draw(const RenderList& list, int width, int height);

private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct ParticleVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  struct Range {
    std::uint32_t first, count;
  };

  static GpuMesh Upload(const MeshData& mesh, GLenum usage);
  void BuildTubes(const RenderList& list);
  void BuildParticles(const RenderList& list, const CameraDraw& camera);
  void DrawMeshes(const RenderList& list, bool transparent);

  GlProgram m_lit;
  GlProgram m_particle;
  GLint m_uModel, m_uViewProj, m_uNormal, m_uColor, m_uToward, m_uLight, m_uSky, m_uGround, m_uEye;
  GLint m_uParticleViewProj;
  std::array<GpuMesh, 5> m_primitives{};
  GpuMesh m_tubes;
  GLsizeiptr m_tubeVertexCapacity = 0, m_tubeIndexCapacity = 0;
  MeshData m_tubeData;
  std::vector<Range> m_tubeRanges;
  GLuint m_particleVao = 0, m_particleVbo = 0;
  GLsizeiptr m_particleCapacity = 0;
  std::vector<ParticleVertex> m_particleVertices;
};

} // namespace Engine
