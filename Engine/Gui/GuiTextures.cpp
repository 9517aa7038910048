// Cache of texture looks keyed by address, validated through weak handles.
#include "Engine/Gui/GuiTextures.h"

#include <cstring>
#include <unordered_map>

namespace Engine {

namespace {
// Decides once for each live texture whether the GUI can draw it as a plain colour, and remembers
// the answer. Look serves a stored result only while the weak handle still locks to the same
// texture, so an address reused by a newer texture is inspected again. Find goes the other way,
// from draw-list id to texture. Both share the one map in Entries, whose handles keep no texture
// alive.
struct Entry {
  std::weak_ptr<Texture> texture;
  TextureLook look;
};

std::unordered_map<const void*, Entry>& Entries() {
  static std::unordered_map<const void*, Entry> entries;
  return entries;
}

TextureLook Inspect(const std::shared_ptr<Texture>& texture) {
  TextureLook look;
  const auto& px = texture->pixels();
  if (px.empty()) return look; // no pixel data reads as white
  for (std::size_t i = 4; i < px.size(); i += 4)
    if (std::memcmp(&px[i], &px[0], 4) != 0) {
      look.flat = false;
      look.id = texture.get();
      return look;
    }
  look.color = texture->GetPixel(0, 0);
  return look;
}

void DropExpired(std::unordered_map<const void*, Entry>& entries) {
  for (auto it = entries.begin(); it != entries.end();)
    it = it->second.texture.expired() ? entries.erase(it) : std::next(it);
}
} // namespace

TextureLook GuiTextures::Look(const std::shared_ptr<Texture>& texture) {
  if (!texture) return {};
  auto& entries = Entries();
  auto it = entries.find(texture.get());
  if (it != entries.end() && it->second.texture.lock() == texture) return it->second.look;
  // Dead entries are swept only once the map holds 256, which keeps ordinary lookups free of a
  // full walk.
  if (entries.size() >= 256) DropExpired(entries);
  const TextureLook look = Inspect(texture);
  entries[texture.get()] = Entry{texture, look};
  return look;
}

std::shared_ptr<const Texture> GuiTextures::Find(const void* id) {
  auto& entries = Entries();
  auto it = entries.find(id);
  return it == entries.end() ? nullptr : it->second.texture.lock();
}

} // namespace Engine
