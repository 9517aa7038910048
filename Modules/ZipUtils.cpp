// ZIP extraction over the engine's archive reader, with the entry checks.
#include "Modules/ZipUtils.h"

#include "Engine/Platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace _VexaModules {
namespace {
namespace fs = std::filesystem;

// Unpacks an in-memory archive in two passes inside one callback. The first pass checks the entry
// count, the names and the declared sizes, and collects the entries; the second creates folders
// and streams contents to disk through one shared buffer. Failures are thrown, so a refusal in the
// first pass leaves the disk untouched, while one in the second leaves what was already written.
// Name checks work on text alone; links already on disk are looked for during writing.
std::string Quoted(const std::string& name) {
  return "\"" + name.substr(0, 80) + (name.size() > 80 ? "...\"" : "\"");
}

// The reason an entry name cannot be written below the target, or "".
std::string RefusalOf(const Engine::ZipEntryInfo& entry) {
  const std::string& name = entry.name;
  if (entry.isSymbolicLink) return "is a symbolic link";
  if (name.empty()) return "has no name";
  if (name.find('\\') != std::string::npos) return "holds a backslash";
  if (name.front() == '/') return "is an absolute path";
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
    return "starts with a drive letter";
  // Compares whole parts between slashes, so "a/../b" is refused but "a..b" passes. A name ending
  // in a slash yields one last empty part, which is harmless.
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.compare(start, end - start, "..") == 0) return "leaves the target folder";
    start = end + 1;
  }
  return "";
}

// The reason an entry cannot be written below the existing folder `root`
// because of what is already there, or "": each of its folders must be a
// real folder or missing (a link, even to a folder inside, counts as
// leaving), and the entry itself no link.
std::string ExistingRefusalOf(const fs::path& root, const Engine::ZipEntryInfo& entry) {
  fs::path path = root;
  const fs::path relative = fs::path(entry.name).relative_path();
  for (auto part = relative.begin(); part != relative.end(); ++part) {
    if (part->empty() || *part == ".") continue;
    path /= *part;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::exists(status)) return "";
    if (fs::is_symlink(status)) return "meets the link " + path.string() + " already in the target folder";
    const bool last = std::next(part) == relative.end();
    if (!last && !fs::is_directory(status)) return "needs the folder " + path.string() + ", which is a file";
  }
  return "";
}
} // namespace

std::uint64_t ZipUtils::MaxUncompressedBytes() {
  return static_cast<std::uint64_t>(
      Engine::Settings::Current().GetDouble(Engine::SettingsKeys::ZipMaxUncompressedBytes));
}

void ZipUtils::GetZipFileFromByteArray(const std::vector<std::uint8_t>& zipFileData,
                                       const std::function<void(Engine::ZipArchive&)>& zipFileAction) {
  // The archive lives only for this call, so the action must not keep the reference.
  Engine::ZipArchive archive(zipFileData);
  if (zipFileAction) zipFileAction(archive);
}

std::vector<std::uint8_t> ZipUtils::ReadFully(std::istream& input) {
  std::vector<std::uint8_t> bytes;
  char block[READ_BLOCK];
  // The last block usually comes up short and fails the stream, yet gcount still tells how many
  // bytes arrived; without that test the tail would be lost.
  while (input.read(block, sizeof block) || input.gcount() > 0)
    bytes.insert(bytes.end(), block, block + input.gcount());
  return bytes;
}

void ZipUtils::ExtractZipFile(const std::vector<std::uint8_t>& zipFileData, const std::string& targetDirectory,
                              int bufferSize) {
  if (bufferSize <= 0) throw std::invalid_argument("the buffer size must be at least 1, got " + std::to_string(bufferSize));
  const std::uint64_t maxBytes = MaxUncompressedBytes();
  GetZipFileFromByteArray(zipFileData, [&](Engine::ZipArchive& archive) {
    const std::size_t count = archive.EntryCount();
    if (count > MAX_ENTRIES)
      throw Engine::ZipError("the archive has " + std::to_string(count) + " entries, more than " +
                             std::to_string(MAX_ENTRIES));
    std::error_code ec;
    const bool targetExists = fs::is_directory(targetDirectory, ec);
    const fs::path existingRoot = targetExists ? fs::canonical(targetDirectory) : fs::path();
    std::vector<Engine::ZipEntryInfo> entries;
    std::uint64_t declared = 0;
    for (std::size_t i = 0; i < count; ++i) {
      Engine::ZipEntryInfo entry = archive.Entry(i);
      std::string refusal = RefusalOf(entry);
      if (refusal.empty() && targetExists) refusal = ExistingRefusalOf(existingRoot, entry);
      if (!refusal.empty())
        throw Engine::ZipError("entry " + Quoted(entry.name) + " " + refusal + "; nothing was extracted");
      declared += entry.size;
      if (declared > maxBytes)
        throw Engine::ZipError("the archive holds more than " + std::to_string(maxBytes) +
                               " bytes; nothing was extracted");
      entries.push_back(std::move(entry));
    }

    fs::create_directories(targetDirectory);
    const fs::path root = fs::canonical(targetDirectory);
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize));
    std::uint64_t written = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Engine::ZipEntryInfo& entry = entries[i];
      const fs::path path = root / fs::path(entry.name).relative_path();
      if (entry.isDirectory) {
        fs::create_directories(path);
        continue;
      }
      fs::create_directories(path.parent_path());
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      if (!out) throw Engine::ZipError("cannot write " + path.string());
      if (entry.size == 0) continue;
      Engine::ZipEntryStream stream = archive.Open(i);
      for (;;) {
        const std::size_t read =
            stream.Read({reinterpret_cast<std::uint8_t*>(buffer.data()), buffer.size()});
        if (read == 0) break;
        written += read;
        if (written > maxBytes)
          throw Engine::ZipError("the archive's content exceeds " + std::to_string(maxBytes) + " bytes");
        out.write(buffer.data(), static_cast<std::streamsize>(read));
        out.flush();
        if (!out) throw Engine::ZipError("cannot write " + path.string());
      }
    }
  });
}

} // namespace _VexaModules
