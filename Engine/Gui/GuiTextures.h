// Textures as the GUI draws them: a texture whose pixels are all one colour
// is drawn as a filled rectangle of that colour; any other is referred to by
// its address as a draw-list texture id, which the window's renderer looks up
// here to upload it. Entries watch their texture and go when it does.
#pragma once
#include "Engine/Math/Color.h"
#include "Engine/Render/Texture.h"

#include <memory>

namespace Engine {

struct TextureLook {
  bool flat = true;
  Color color = Color::White(); // the one colour of a flat texture
  void* id = nullptr;           // draw-list texture id of any other
};

class GuiTextures {
public:
  static TextureLook Look(const std::shared_ptr<Texture>& texture);
  // The texture behind a draw-list id from Look, or null once it is gone.
  static std::shared_ptr<const Texture> Find(const void* id);
};

} // namespace Engine
