// The render phase of the player loop: the world's cameras, mesh renderers
// and particle effects gathered into a render list for a renderer, with the
// GUI frame's draw data.
#pragma once
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Graphics/RenderList.h"

namespace Engine {

class GuiSystem;
class Renderer;
class World;

// Fills `out` (cleared first) from the objects active in the world's scenes.
// A mesh renderer on a rope's object, or on a child of it, draws as a tube
// through the rope's simulated points in its material's colour. The first
// active Light gives the lighting.
void CollectRenderList(World& world, RenderList& out);

class RenderSystem final : public EngineSystem {
public:
  // `gui` may be null (no GUI drawn).
  RenderSystem(World& world, Renderer& renderer, GuiSystem* gui);

  void Render() override;
  // Draws the last collected frame again (e.g. for a screenshot after the loop ended).
  void Redraw();
  const RenderList& LastFrame() const { return m_list; }

private:
  World& m_world;
  Renderer& m_renderer;
  GuiSystem* m_gui;
  RenderList m_list;
};

} // namespace Engine
