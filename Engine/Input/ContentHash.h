// A 64-bit fingerprint of what a run depends on (asset files, settings text),
// stored in record files so a replay runs only against the same content.
// FNV-1a over length-prefixed pieces: not for security, only for equality.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Engine {

class ContentHash {
public:
  // Each piece counts with its length, so ("ab", "c") and ("a", "bc") differ.
  ContentHash& AddBytes(std::string_view bytes);
  // Adds the file's contents (not its name). An unreadable file adds a
  // marker no readable contents produce, and returns false.
  bool AddFile(const std::filesystem::path& path);
  std::uint64_t Value() const { return m_state; }

private:
  void Mix(const void* data, std::size_t size);
  void BeginPiece(std::uint64_t length);
  std::uint64_t m_state = 14695981039346656037ull;
};

// The hash of the files' contents in the given order, then of `extra`
// (e.g. the settings text). Unreadable files are logged once each.
std::uint64_t HashContents(const std::vector<std::filesystem::path>& files, std::string_view extra = {});

} // namespace Engine
