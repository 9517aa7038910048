// Gathering the scene each frame and handing it to the renderer.
#include "Engine/Graphics/RenderSystem.h"

#include "Engine/Core/Transform.h"
#include "Engine/Graphics/ParticleVisuals.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Graphics/SceneWalk.h"
#include "Engine/Gui/GuiSystem.h"
#include "Engine/Physics/RopeComponent.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleEffect.h"

namespace Engine {

namespace {
Color ColorOf(const MeshRenderer& r) { return r.material() ? r.material()->color() : Color::White(); }

// The rope a mesh renderer draws: one on its own object or on its parent's.
const RopeComponent* RopeOf(const GameObject& go) {
  // The object's own rope comes first, and a disabled one doesn't hide an enabled one on the
  // parent. Null makes the caller draw the primitive.
  if (auto* rope = go.GetComponent<RopeComponent>(); rope && rope->IsActiveAndEnabled()) return rope;
  if (Transform* parent = go.transform().parent())
    if (auto* rope = parent->gameObject().GetComponent<RopeComponent>(); rope && rope->IsActiveAndEnabled()) return rope;
  return nullptr;
}

void AddCamera(const Camera& camera, std::vector<CameraDraw>& cameras) {
  const CameraDraw draw{camera.worldToCameraMatrix(), camera.projectionMatrix(), camera.transform().position(),
                        camera.backgroundColor(), camera.depth()};
  // Walks back from the end past deeper cameras only, so cameras of equal depth stay in the order
  // they were found.
  auto at = cameras.end();
  while (at != cameras.begin() && (at - 1)->depth > draw.depth) --at;
  cameras.insert(at, draw);
}
} // namespace

void CollectRenderList(World& world, RenderList& out) {
  // Also puts back the default lighting, which stands when no active light turns up.
  out.Clear();
  bool lit = false;
  ForEachActiveObject(world, [&](GameObject& go) {
    // The mesh renderer is only noted here and drawn after the loop, so the last enabled one on
    // the object counts. Lights, cameras and effects are handled as they are met.
    const MeshRenderer* renderer = nullptr;
    for (const auto& c : go.Components()) {
      Component* component = c.get();
      if (!component->IsActiveAndEnabled()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(component)) renderer = r;
      else if (auto* light = dynamic_cast<Light*>(component)) {
        // Later lights are ignored, so the order of the walk decides which one lights the scene.
        if (!lit) out.lighting = light->lighting();
        lit = true;
      }
      else if (auto* cam = dynamic_cast<Camera*>(component)) AddCamera(*cam, out.cameras);
      else if (auto* fx = dynamic_cast<ParticleEffect*>(component))
        AppendParticles(fx->emission(), fx->time(), fx->IsPlaying(), go.transform().position(),
                        static_cast<std::uint32_t>(fx->GetInstanceID()), out.particles);
    }
    if (!renderer) return;
    if (const RopeComponent* rope = RopeOf(go)) {
      const auto points = rope->Points();
      if (points.size() < 2) return; // not simulated yet
      // The tube stores an offset, since tubePoints may move as it grows. It must be read before
      // the points are appended: with 10 points already stored, this tube starts at 10.
      out.tubes.push_back({static_cast<std::uint32_t>(out.tubePoints.size()), static_cast<std::uint32_t>(points.size()),
                           rope->settings.radius, ColorOf(*renderer)});
      out.tubePoints.insert(out.tubePoints.end(), points.begin(), points.end());
      return;
    }
    const Transform& t = go.transform();
    out.meshes.push_back({renderer->mesh(), Mat4::TRS(t.position(), t.rotation(), t.lossyScale()), ColorOf(*renderer)});
  });
}

RenderSystem::RenderSystem(World& world, Renderer& renderer, GuiSystem* gui)
    : m_world(world), m_renderer(renderer), m_gui(gui) {
  // Room made up front spares the first frames repeated growth. These are no limits.
  m_list.meshes.reserve(256);
  m_list.tubePoints.reserve(1024);
  m_list.particles.reserve(512);
}

void RenderSystem::Render() {
  CollectRenderList(m_world, m_list);
  m_renderer.DrawFrame(m_list, m_gui ? m_gui->DrawData() : nullptr);
}

// Only the scene is kept from the last collection. The GUI draw data is asked for anew.
void RenderSystem::Redraw() { m_renderer.DrawFrame(m_list, m_gui ? m_gui->DrawData() : nullptr); }

} // namespace Engine
