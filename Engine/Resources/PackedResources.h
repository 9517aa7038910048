// The game's packed resources: files below a resource folder (assets/ beside
// the executable's folder, else the checkout's), named by a relative path
// without extension. Raw bytes are "<path>.bytes"; textures are
// "<path>.png", "<path>.jpg" or "<path>.jpeg", decoded on load.
#pragma once
#include "Engine/Render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PackedResources {
public:
  static const std::string& Root();
  // Replaces the resource folder (tests); an empty text restores the default.
  static void SetRoot(std::string folder);

  // Whether `path` names something inside the folder: relative, no "." or
  // ".." segments, no empty segments, no backslashes or NUL characters.
  static bool IsSafePath(std::string_view path);
  // The last segment of `path`: the name of what is loaded from it.
  static std::string NameOf(std::string_view path);

  // The bytes of "<path>.bytes", or nothing when there is no such file. An
  // unsafe path is one warning line and nothing.
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
  // The texture resource at `path`, named by its last segment; nullptr when
  // there is none (an unsafe path or an image that does not decode is one
  // log line).
  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
};

} // namespace Engine
