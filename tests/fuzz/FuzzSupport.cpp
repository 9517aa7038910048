// Scratch files and settings for the fuzz targets.
#include "FuzzSupport.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace VexaFuzz {
namespace {
// Log lines of rejected input would cost more than the parsing: no sinks.
[[maybe_unused]] const bool s_quiet = [] {
  Engine::Log::ClearSinks();
  return true;
}();

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    // Memory-backed when the system has it: the readers under test take paths.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    path = base / ("vexa-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
} // namespace

const std::filesystem::path& ScratchDir() {
  static const Scratch scratch;
  return scratch.path;
}

std::filesystem::path WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const auto path = ScratchDir() / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("cannot write the scratch file " + path.string());
  return path;
}

void InstallShippedSettings() {
  Engine::Settings::Install(Engine::Settings::Load(std::string(VEXA_SOURCE_DIR) + "/assets/settings.json"));
}

void Fail(const std::string& message) {
  std::fprintf(stderr, "fuzz property failed: %s\n", message.c_str());
  std::abort();
}

} // namespace VexaFuzz
