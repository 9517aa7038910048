// The in-memory ZIP reader over libzip.
#include "Engine/Zip/ZipArchive.h"

#include <zip.h>

#include <sys/stat.h>

#include <utility>

namespace Engine {
namespace {
// Opens a ZIP archive over a private copy of the caller's bytes and reads its entries through
// libzip handles, which the classes hold as void pointers and cast back at each use. The
// constructor leaves an open archive or throws, so the other methods use the handle untested. Open
// goes through Entry to get the name for error messages, then passes the opened file to a stream
// that closes it.
zip_t* Archive(void* archive) { return static_cast<zip_t*>(archive); }
} // namespace

ZipArchive::ZipArchive(std::span<const std::uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {
  zip_error_t error;
  zip_error_init(&error);
  // A zero-length buffer still needs a valid address.
  static const std::uint8_t empty = 0;
  // The final 0 leaves the buffer with its owner: libzip reads straight from m_bytes, which must
  // stay unchanged while the archive is open.
  zip_source_t* source =
      zip_source_buffer_create(m_bytes.empty() ? &empty : m_bytes.data(), m_bytes.size(), 0, &error);
  if (source) {
    m_archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // A successful open takes over the source; after a failed one it still belongs to this code.
    if (!m_archive) zip_source_free(source);
  }
  if (!m_archive) {
    // The message is copied first because zip_error_fini frees the text it may point to.
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ZipError("not a readable ZIP archive: " + text);
  }
  zip_error_fini(&error);
}

ZipArchive::~ZipArchive() {
  // Closes without writing; this body runs before m_bytes is destroyed.
  if (m_archive) zip_discard(Archive(m_archive));
}

std::size_t ZipArchive::EntryCount() const {
  const zip_int64_t count = zip_get_num_entries(Archive(m_archive), 0);
  return count < 0 ? 0 : static_cast<std::size_t>(count);
}

ZipEntryInfo ZipArchive::Entry(std::size_t index) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(Archive(m_archive), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
    throw ZipError("entry " + std::to_string(index) + " cannot be read: " +
                   zip_strerror(Archive(m_archive)));
  ZipEntryInfo info;
  info.name = stat.name;
  info.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
  info.isDirectory = !info.name.empty() && info.name.back() == '/';
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // Unix hosts keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, masked to 0xA000,
  // which is S_IFLNK.
  if (zip_file_get_external_attributes(Archive(m_archive), index, 0, &system, &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX)
    info.isSymbolicLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
  return info;
}

ZipEntryStream ZipArchive::Open(std::size_t index) const {
  const std::string name = Entry(index).name;
  zip_file_t* file = zip_fopen_index(Archive(m_archive), index, 0);
  if (!file) throw ZipError("entry \"" + name + "\" cannot be opened: " + zip_strerror(Archive(m_archive)));
  return ZipEntryStream(file, name);
}

// Nulling the source's handle leaves one destructor to close the file.
ZipEntryStream::ZipEntryStream(ZipEntryStream&& other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_name(std::move(other.m_name)) {}

ZipEntryStream::~ZipEntryStream() {
  if (m_file) zip_fclose(static_cast<zip_file_t*>(m_file));
}

std::size_t ZipEntryStream::Read(std::span<std::uint8_t> buffer) {
  auto* file = static_cast<zip_file_t*>(m_file);
  const zip_int64_t read = zip_fread(file, buffer.data(), buffer.size());
  if (read < 0) throw ZipError("entry \"" + m_name + "\" cannot be read: " + zip_file_strerror(file));
  return static_cast<std::size_t>(read);
}

} // namespace Engine
