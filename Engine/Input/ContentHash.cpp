// FNV-1a 64 over length-prefixed pieces, files streamed in blocks.
#include "Engine/Input/ContentHash.h"

#include "Engine/Core/Log.h"

#include <array>
#include <fstream>

namespace Engine {

// Folds bytes one at a time into a running 64-bit state, so the order of pieces matters. AddBytes
// and AddFile first send a tagged length through BeginPiece, then the contents, and HashContents
// chains files and extra text into one value.
void ContentHash::Mix(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    m_state ^= bytes[i];
    m_state *= 1099511628211ull;
  }
}

void ContentHash::BeginPiece(std::uint64_t length) {
  unsigned char prefix[9] = {'B'};
  // Writes the length lowest byte first whatever the machine's byte order: 258 gives 2, 1, then
  // six zeros.
  for (int i = 0; i < 8; ++i) prefix[1 + i] = static_cast<unsigned char>(length >> (8 * i));
  Mix(prefix, sizeof prefix);
}

ContentHash& ContentHash::AddBytes(std::string_view bytes) {
  BeginPiece(bytes.size());
  Mix(bytes.data(), bytes.size());
  return *this;
}

bool ContentHash::AddFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (!in || ec) {
    Mix("?", 1); // a piece of any readable file starts with 'B'
    return false;
  }
  BeginPiece(size);
  std::array<char, 64 * 1024> block;
  std::uint64_t read = 0;
  while (in) {
    in.read(block.data(), block.size());
    // The last read usually falls short and fails the stream, yet gcount still reports the bytes
    // it delivered.
    auto got = static_cast<std::size_t>(in.gcount());
    Mix(block.data(), got);
    read += got;
  }
  // False if the file changed length or a read broke off midway.
  return read == size;
}

std::uint64_t HashContents(const std::vector<std::filesystem::path>& files, std::string_view extra) {
  ContentHash hash;
  for (const auto& file : files)
    if (!hash.AddFile(file)) Log::Error("content hash: cannot read " + file.string());
  hash.AddBytes(extra);
  return hash.Value();
}

} // namespace Engine
