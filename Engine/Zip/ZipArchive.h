// ZIP archives held in memory, read over libzip: the entries' names, sizes
// and kinds, and each entry's content as a stream of blocks. Reading writes
// nothing anywhere; where entries go on disk is the caller's decision.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// Bytes that are not a ZIP archive, or an entry that cannot be read (bad
// compressed data, a checksum that does not match).
class ZipError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct ZipEntryInfo {
  std::string name;       // as stored, "/" separated
  std::uint64_t size = 0; // uncompressed, as the archive declares it
  bool isDirectory = false;    // the name ends with "/"
  bool isSymbolicLink = false; // made on a Unix system with the link file type
};

// The content of one entry, read front to back.
class ZipEntryStream {
public:
  ~ZipEntryStream();
  ZipEntryStream(ZipEntryStream&& other) noexcept;
  ZipEntryStream& operator=(ZipEntryStream&&) = delete;
  // Fills `buffer` as far as the entry allows; 0 once the entry is
  // exhausted. Throws ZipError when the content cannot be read.
  std::size_t Read(std::span<std::uint8_t> buffer);

private:
  friend class ZipArchive;
  explicit ZipEntryStream(void* file, std::string name) : m_file(file), m_name(std::move(name)) {}
  void* m_file;
  std::string m_name;
};

class ZipArchive {
public:
  // Opens a copy of `bytes`; throws ZipError when they are not a consistent
  // ZIP archive.
  explicit ZipArchive(std::span<const std::uint8_t> bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  std::size_t EntryCount() const;
  // Entry `index` (below EntryCount()) in archive order.
  ZipEntryInfo Entry(std::size_t index) const;
  ZipEntryStream Open(std::size_t index) const;

private:
  std::vector<std::uint8_t> m_bytes;
  void* m_archive = nullptr;
};

} // namespace Engine
