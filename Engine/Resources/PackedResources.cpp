// Packed resources as files below the resource folder.
#include "Engine/Resources/PackedResources.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/AssetLocation.h"
#include "Engine/Resources/ImageDecoder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {
namespace fs = std::filesystem;

// Maps resource paths to files below one process-wide root folder. Both loaders first refuse an
// unsafe path, then append an extension to it and read the whole file; textures go on to the image
// decoder.
std::string DefaultRoot() { return DefaultAssetFolder(); }

// Returns a reference, so SetRoot writes to the same string that Root reads; the default is looked
// up on first use.
std::string& RootSlot() {
  static std::string root = DefaultRoot();
  return root;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file) {
  // With an error code the check reports failure as false instead of throwing.
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Stream buffer iterators keep whitespace bytes. An empty file gives an empty vector, which
  // differs from no file.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Refused(std::string_view path) {
  if (PackedResources::IsSafePath(path)) return false;
  Log::Warning("Resource path \"" + std::string(path) + "\" leaves the resource folder; refused");
  return true;
}
} // namespace

const std::string& PackedResources::Root() { return RootSlot(); }
void PackedResources::SetRoot(std::string folder) { RootSlot() = folder.empty() ? DefaultRoot() : std::move(folder); }

bool PackedResources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash is caught: "a/" leaves an empty
  // segment at 2. For "a/b" the start goes 0, 2, 4 and the loop ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string PackedResources::NameOf(std::string_view path) {
  // rfind gives npos without a '/', and npos + 1 is 0: the whole path.
  return std::string(path.substr(path.rfind('/') + 1));
}

std::optional<std::vector<std::uint8_t>> PackedResources::LoadBytes(std::string_view path) {
  if (Refused(path)) return std::nullopt;
  // The extension is appended, not replaced, so "v1.2" reads "v1.2.bytes".
  return ReadFile(fs::path(Root()) / (std::string(path) + ".bytes"));
}

std::shared_ptr<Texture> PackedResources::LoadTexture(std::string_view path) {
  if (Refused(path)) return nullptr;
  // The first file that exists decides: if it does not decode, the later extensions are not tried.
  for (const char* extension : {".png", ".jpg", ".jpeg"}) {
    if (auto bytes = ReadFile(fs::path(Root()) / (std::string(path) + extension)))
      return ImageDecoder::Decode(NameOf(path), *bytes);
  }
  return nullptr;
}

} // namespace Engine
