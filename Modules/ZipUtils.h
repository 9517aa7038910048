// ZIP extraction for the developer modules: an archive held in memory opened
// and handed to a callback, and every entry written below a target folder.
// Extraction checks every entry before it writes anything: a path that would
// leave the folder (".." parts, absolute paths, drive letters, backslashes)
// or a symbolic link stops it with one ZipError, as does a path through a
// link or a file already in the target folder (checked part by part before
// any folder is made), more entries than MAX_ENTRIES or more content than
// the zip.max_uncompressed_bytes setting.
#pragma once
#include "Engine/Zip/ZipArchive.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace _VexaModules {

class ZipUtils {
public:
  ZipUtils() = delete;

  static constexpr std::size_t MAX_ENTRIES = 10000;
  static constexpr std::size_t READ_BLOCK = 16384;

  // Opens a copy of the bytes as an archive and calls `zipFileAction` with
  // it (an empty action is skipped). Throws Engine::ZipError for bytes that
  // are not an archive.
  static void GetZipFileFromByteArray(const std::vector<std::uint8_t>& zipFileData,
                                      const std::function<void(Engine::ZipArchive&)>& zipFileAction);
  // Every byte of `input`, read in blocks of READ_BLOCK bytes.
  static std::vector<std::uint8_t> ReadFully(std::istream& input);
  // Creates `targetDirectory` (and its parents) and writes every entry below
  // it, copying contents through a buffer of `bufferSize` bytes. Folders of
  // files are created even when the archive has no entry for them. Throws
  // std::invalid_argument for a buffer size below 1, Engine::ZipError for an
  // archive it refuses or cannot read, std::filesystem errors when writing fails.
  static void ExtractZipFile(const std::vector<std::uint8_t>& zipFileData, const std::string& targetDirectory,
                             int bufferSize);
  // The cap on the summed content of one archive, from the settings.
  static std::uint64_t MaxUncompressedBytes();
};

} // namespace _VexaModules
