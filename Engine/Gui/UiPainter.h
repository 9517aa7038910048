// Paints the retained UI into a Dear ImGui draw list: root canvases by
// sorting order, their graphics in draw order — images (sprite or plain,
// tinted, with horizontal, vertical or radial fill) and texts (DejaVu Sans,
// aligned and wrapped in their rectangle). A pressed button's graphics
// darken, a button that takes no clicks fades.
#pragma once
#include <vector>

struct ImDrawList;

namespace Engine {

class Canvas;
class Graphic;
class Image;
class Text;
class World;

class UiPainter {
public:
  UiPainter();
  void Paint(World& world, ImDrawList& drawList);

private:
  void PaintImage(const Image& image, ImDrawList& drawList);
  void PaintText(const Text& text, ImDrawList& drawList);

  std::vector<Canvas*> m_canvases;
  std::vector<Graphic*> m_graphics;
};

} // namespace Engine
