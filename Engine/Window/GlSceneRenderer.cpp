// Scene drawing: shaders, primitive buffers, tubes and particles.
#include "Engine/Window/GlSceneRenderer.h"

#include "Engine/Graphics/ShadowView.h"

#include <cstddef>

namespace Engine {

namespace {
// Draws a render list in passes that share the same meshes: depths from the light into the shadow
// map, then for each camera the opaque meshes and tubes, the see-through meshes and the particles.
// Draw sets the GL state and the current program, and DrawMeshes issues the mesh calls for
// whichever program that is. Tubes are built on the CPU once per frame, before the first pass that
// needs them, while particles are rebuilt for each camera because they turn to face it. The order
// matters, since blended surfaces rely on the depths the opaque ones leave behind.
const char* kLitVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLight;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Lit maps light clip space from -1..1 to 0..1 to look up the map; points beyond the light's far
// plane count as lit. The four samples sit 0.75 texel off centre, and 0.0008 is taken from the
// depth so that a surface does not shadow itself. Ambient blends by the normal's height: straight
// up gives uSky, straight down uGround, sideways half of each. The highlight needs diffuse light,
// so fully shadowed points get none.
const char* kLitFragment = R"(in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
uniform vec4 uColor;
uniform vec3 uToward;
uniform vec3 uLight;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform sampler2DShadow uShadow;
uniform bool uShadowOn;
out vec4 fragColor;
// Share of the light that reaches this point: four filtered depth
// comparisons around it, for soft shadow edges.
float Lit() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (!uShadowOn || p.z > 1.0) return 1.0;
  vec2 d = 0.75 / vec2(textureSize(uShadow, 0));
  float z = p.z - 0.0008;
  return 0.25 * (texture(uShadow, vec3(p.xy + vec2(-d.x, -d.y), z)) + texture(uShadow, vec3(p.xy + vec2(d.x, -d.y), z)) +
                 texture(uShadow, vec3(p.xy + vec2(-d.x, d.y), z)) + texture(uShadow, vec3(p.xy + vec2(d.x, d.y), z)));
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToward), 0.0) * Lit();
  vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
  vec3 view = normalize(uEye - vWorld);
  float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(uToward + view)), 0.0), 32.0) * 0.18 : 0.0;
  fragColor = vec4(uColor.rgb * (ambient + uLight * diffuse) + uLight * specular, uColor.a);
}
)";

const char* kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Depth is written without any fragment output, so the body stays empty.
const char* kDepthFragment = R"(void main() {}
)";

const char* kParticleVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The corner coordinates run from -1 to 1 across the quad, so a length above 1 lies outside the
// inscribed circle; at the quad's very corner it is about 1.41.
const char* kParticleFragment = R"(in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float d = length(vCorner);
  if (d > 1.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * smoothstep(1.0, 0.6, d));
}
)";

// Inverse transpose of the model matrix's upper 3 x 3 (for normals), column-major.
void NormalMatrix(const Mat4& m, float out[9]) {
  const float a = m(0, 0), b = m(0, 1), c = m(0, 2), d = m(1, 0), e = m(1, 1), f = m(1, 2), g = m(2, 0), h = m(2, 1),
              i = m(2, 2);
  // Cofactors of the first row, used both for the determinant and as the first row of the result.
  // A scale of (2, 1, 1) has determinant 2 and cofactors 1, 2, 2, giving a normal scale of (0.5,
  // 1, 1).
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // A model flattened to zero volume has no inverse; its normal matrix becomes all zeros instead
  // of dividing by zero.
  const float s = det != 0.0f ? 1.0f / det : 0.0f;
  // Inverse transpose = cofactor matrix / det; stored by columns.
  const float cof[3][3] = {{A, B, C},
                           {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                           {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * s;
}

void Rgb(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

constexpr int kTubeSides = 10;
constexpr int kTubeSubdivisions = 3;
} // namespace

GlSceneRenderer::GlSceneRenderer()
    : m_lit(kLitVertex, kLitFragment), m_depth(kDepthVertex, kDepthFragment),
      m_particle(kParticleVertex, kParticleFragment) {
  m_uModel = m_lit.Uniform("uModel");
  m_uViewProj = m_lit.Uniform("uViewProj");
  m_uNormal = m_lit.Uniform("uNormal");
  m_uColor = m_lit.Uniform("uColor");
  m_uToward = m_lit.Uniform("uToward");
  m_uLight = m_lit.Uniform("uLight");
  m_uSky = m_lit.Uniform("uSky");
  m_uGround = m_lit.Uniform("uGround");
  m_uEye = m_lit.Uniform("uEye");
  m_uLightViewProj = m_lit.Uniform("uLightViewProj");
  m_uShadowOn = m_lit.Uniform("uShadowOn");
  // glUniform1i acts on the program in use, so m_lit has to be current first. The unit must match
  // the one Draw binds the shadow texture to.
  m_lit.Use();
  glUniform1i(m_lit.Uniform("uShadow"), 1); // texture unit 1
  m_uDepthModel = m_depth.Uniform("uModel");
  m_uDepthViewProj = m_depth.Uniform("uViewProj");
  m_uParticleViewProj = m_particle.Uniform("uViewProj");

  // The array index is the PrimitiveType value, and DrawMeshes picks the mesh by the same number,
  // so the array's size and the enum must stay in step.
  for (int t = 0; t < static_cast<int>(m_primitives.size()); ++t)
    m_primitives[static_cast<std::size_t>(t)] = Upload(BuildPrimitive(static_cast<PrimitiveType>(t)), GL_STATIC_DRAW);
  // Only the objects and the attribute layout are made here. The tube capacities start at 0, so
  // the first FillGrowing call with data allocates the storage.
  m_tubes = Upload(MeshData{}, GL_DYNAMIC_DRAW);

  glGenVertexArrays(1, &m_particleVao);
  glGenBuffers(1, &m_particleVbo);
  glBindVertexArray(m_particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
  const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
  VertexAttribute(0, 3, GL_FLOAT, false, stride, offsetof(ParticleVertex, x));
  VertexAttribute(1, 2, GL_FLOAT, false, stride, offsetof(ParticleVertex, u));
  VertexAttribute(2, 4, GL_FLOAT, false, stride, offsetof(ParticleVertex, r));
  glBindVertexArray(0);

  m_tubeData.vertices.reserve(8192);
  m_tubeData.indices.reserve(32768);
  m_tubeRanges.reserve(16);
  // Six vertices per particle, so this covers 512 particles before the vector has to grow.
  m_particleVertices.reserve(6 * 512);
}

// Deletes GL objects, so the context they were made in must still be current.
GlSceneRenderer::~GlSceneRenderer() {
  auto release = [](GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  };
  for (GpuMesh& m : m_primitives) release(m);
  release(m_tubes);
  glDeleteBuffers(1, &m_particleVbo);
  glDeleteVertexArrays(1, &m_particleVao);
}

GlSceneRenderer::GpuMesh GlSceneRenderer::Upload(const MeshData& mesh, GLenum usage) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), usage);
  // The vertex array records the index buffer binding, so this has to happen while g.vao is bound;
  // the vertex array is then unbound before anyone binds another index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), usage);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  VertexAttribute(0, 3, GL_FLOAT, false, stride, offsetof(MeshVertex, position));
  VertexAttribute(1, 3, GL_FLOAT, false, stride, offsetof(MeshVertex, normal));
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh.indices.size());
  return g;
}

// Joins the tubes into one mesh and records one range per tube, even an empty one, because
// DrawMeshes pairs range i with list.tubes[i] for its colour. Tubes adding 600 and 300 indices
// give the ranges {0, 600} and {600, 300}.
void GlSceneRenderer::BuildTubes(const RenderList& list) {
  m_tubeData.vertices.clear();
  m_tubeData.indices.clear();
  m_tubeRanges.clear();
  for (const TubeDraw& tube : list.tubes) {
    const auto first = static_cast<std::uint32_t>(m_tubeData.indices.size());
    // firstPoint and pointCount must lie within tubePoints, as subspan does not check them.
    AppendTube(std::span<const Vec3>(list.tubePoints).subspan(tube.firstPoint, tube.pointCount), tube.radius,
               kTubeSides, kTubeSubdivisions, m_tubeData);
    m_tubeRanges.push_back({first, static_cast<std::uint32_t>(m_tubeData.indices.size()) - first});
  }
  if (m_tubeData.indices.empty()) return;
  glBindVertexArray(m_tubes.vao);
  // The array buffer binding is not part of the vertex array, so it is bound explicitly for
  // FillGrowing.
  glBindBuffer(GL_ARRAY_BUFFER, m_tubes.vbo);
  FillGrowing(GL_ARRAY_BUFFER, m_tubeVertexCapacity,
              static_cast<GLsizeiptr>(m_tubeData.vertices.size() * sizeof(MeshVertex)), m_tubeData.vertices.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_tubes.ibo);
  FillGrowing(GL_ELEMENT_ARRAY_BUFFER, m_tubeIndexCapacity,
              static_cast<GLsizeiptr>(m_tubeData.indices.size() * sizeof(std::uint32_t)), m_tubeData.indices.data());
  glBindVertexArray(0);
}

// Works with the program in use, whose uniform locations come in u; OpenGL ignores a location of
// -1, which lets the depth pass share this code.
void GlSceneRenderer::DrawMeshes(const RenderList& list, bool transparent, const MeshUniforms& u) {
  float normal[9];
  for (const MeshDraw& m : list.meshes) {
    // Alpha 0.5 waits for the transparent pass, while 0.9995 counts as opaque. Each mesh therefore
    // lands in exactly one of the two passes.
    if ((m.color.a < 0.999f) != transparent) continue;
    const GpuMesh& g = m_primitives[static_cast<std::size_t>(m.mesh)];
    NormalMatrix(m.model, normal);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, m.model.Data());
    glUniformMatrix3fv(u.normal, 1, GL_FALSE, normal);
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  // Tubes are drawn as opaque whatever their colour's alpha, so they belong to the first pass
  // only.
  if (transparent || m_tubeRanges.empty()) return;
  const Mat4 identity;
  NormalMatrix(identity, normal);
  glUniformMatrix4fv(u.model, 1, GL_FALSE, identity.Data());
  glUniformMatrix3fv(u.normal, 1, GL_FALSE, normal);
  glBindVertexArray(m_tubes.vao);
  for (std::size_t i = 0; i < m_tubeRanges.size(); ++i) {
    if (m_tubeRanges[i].count == 0) continue;
    const Color c = list.tubes[i].color;
    glUniform4f(u.color, c.r, c.g, c.b, 1.0f);
    // The last argument is a byte offset into the index buffer: a range starting at index 600
    // begins at byte 2400.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_tubeRanges[i].count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_tubeRanges[i].first) * sizeof(std::uint32_t)));
  }
}

void GlSceneRenderer::BuildParticles(const RenderList& list, const CameraDraw& camera) {
  m_particleVertices.clear();
  // The first two rows of the view matrix's rotation are the camera's right and up axes in world
  // space, so quads spanned by them face the camera.
  const Vec3 right{camera.view(0, 0), camera.view(0, 1), camera.view(0, 2)};
  const Vec3 up{camera.view(1, 0), camera.view(1, 1), camera.view(1, 2)};
  static constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const ParticleDraw& p : list.particles) {
    const float half = p.size * 0.5f;
    for (const auto& c : kCorners) {
      // For size 0.4, half is 0.2, and corner (1, -1) lies 0.2 to the right of the centre and 0.2
      // below it.
      const Vec3 at = p.position + right * (c[0] * half) + up * (c[1] * half);
      m_particleVertices.push_back({at.x, at.y, at.z, c[0], c[1], p.color.r, p.color.g, p.color.b, p.color.a});
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
  FillGrowing(GL_ARRAY_BUFFER, m_particleCapacity,
              static_cast<GLsizeiptr>(m_particleVertices.size() * sizeof(ParticleVertex)), m_particleVertices.data());
}

void GlSceneRenderer::Draw(const RenderList& list, int width, int height) {
  glViewport(0, 0, width, height);
  // glClear obeys both the scissor test and the depth mask, so both are reset before any clear
  // below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (list.cameras.empty()) {
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  BuildTubes(list);
  Mat4 lightViewProj;
  // Without a shadow view the matrix still reaches the shader, but uShadowOn is 0 and Lit returns
  // 1 before using it.
  const bool shadows = FitShadowView(list, lightViewProj);
  if (shadows) {
    // Depths from the light; no uniform for normals or colours here (-1: ignored).
    m_shadow.Begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, which together with the shader's own
    // bias keeps lit surfaces from speckling with their own shadow.
    glPolygonOffset(2.0f, 4.0f);
    m_depth.Use();
    glUniformMatrix4fv(m_uDepthViewProj, 1, GL_FALSE, lightViewProj.Data());
    // Only the opaque pass casts shadows: tubes are included, see-through meshes and particles are
    // not.
    DrawMeshes(list, false, {m_uDepthModel, -1, -1});
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_shadow.End(width, height);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m_shadow.texture());
  // Unit 0 is made active again so that later texture binds do not replace the shadow map on unit
  // 1.
  glActiveTexture(GL_TEXTURE0);
  bool first = true;
  for (const CameraDraw& camera : list.cameras) {
    // The first camera clears colour to its background. Later ones clear depth only, so they draw
    // over the picture so far without being hidden by its geometry.
    if (first) {
      glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      first = false;
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const Mat4 viewProj = camera.projection * camera.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes' outward faces appear clockwise on screen in this view space.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    m_lit.Use();
    glUniformMatrix4fv(m_uViewProj, 1, GL_FALSE, viewProj.Data());
    const Lighting& l = list.lighting;
    glUniform3f(m_uToward, l.towardLight.x, l.towardLight.y, l.towardLight.z);
    Rgb(m_uLight, l.light);
    Rgb(m_uSky, l.ambientSky);
    Rgb(m_uGround, l.ambientGround);
    glUniform3f(m_uEye, camera.position.x, camera.position.y, camera.position.z);
    glUniformMatrix4fv(m_uLightViewProj, 1, GL_FALSE, lightViewProj.Data());
    glUniform1i(m_uShadowOn, shadows ? 1 : 0);
    const MeshUniforms lit{m_uModel, m_uNormal, m_uColor};
    DrawMeshes(list, false, lit);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth testing stays on, so opaque surfaces still hide what is behind them, but blended
    // surfaces and particles write no depth and cannot cut each other out.
    glDepthMask(GL_FALSE);
    DrawMeshes(list, true, lit);

    if (!list.particles.empty()) {
      BuildParticles(list, camera);
      glDisable(GL_CULL_FACE);
      m_particle.Use();
      glUniformMatrix4fv(m_uParticleViewProj, 1, GL_FALSE, viewProj.Data());
      glBindVertexArray(m_particleVao);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_particleVertices.size()));
    }
    // The next camera's depth clear would do nothing with the mask still off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }
}

} // namespace Engine
