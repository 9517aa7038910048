// Telling regular files from the other kinds a path can name.
#include "Engine/Platform/FileKind.h"

#include <filesystem>

namespace Engine {

std::optional<std::string> NotARegularFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  const char* kind = nullptr;
  switch (status.type()) {
  case fs::file_type::directory: kind = "a directory"; break;
  case fs::file_type::fifo: kind = "a FIFO"; break;
  case fs::file_type::block:
  case fs::file_type::character: kind = "a device"; break;
  case fs::file_type::socket: kind = "a socket"; break;
  case fs::file_type::unknown: kind = "of an unknown kind"; break;
  default: return std::nullopt; // regular, missing, or a dangling link (opening says so)
  }
  return std::string("is ") + kind + ", not a file";
}

} // namespace Engine
