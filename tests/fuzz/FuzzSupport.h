// Helpers shared by the fuzz targets: the input as text, a scratch file per
// process for readers that take a path, and the shipped settings installed
// once for targets whose code reads keys from them. Linking it also removes
// every log sink, so rejected input costs no log lines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace VexaFuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process under the system's temporary folder, made on first
// use and removed when the process ends.
const std::filesystem::path& ScratchDir();
// Writes the bytes to `name` in ScratchDir() and returns its path.
std::filesystem::path WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Installs assets/settings.json of the checkout as the run's settings.
void InstallShippedSettings();

// Aborts with the message: a property the target checks does not hold.
[[noreturn]] void Fail(const std::string& message);

} // namespace VexaFuzz
