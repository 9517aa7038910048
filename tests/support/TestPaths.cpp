// Paths for tests, from the environment isolate.sh sets.
#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace VexaTest {
namespace {
// Resolves the test folders from environment variables, falling back to a fixed value when one is
// unset or empty, and makes numbered temporary folders below the data folder.
std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}
} // namespace

std::string SourceDir() { return Env("VEXA_SOURCE_DIR", VEXA_SOURCE_DIR); }
std::string BuildDir() { return Env("VEXA_BUILD_DIR", VEXA_BUILD_DIR); }
std::string DataDir() { return Env("VEXA_DATA_DIR", "/tmp/vexa-test-data"); }

std::string MakeTempDir(const std::string& tag) {
  static int counter = 0;
  auto dir = std::filesystem::path(DataDir()) / ("tmp-" + tag + "-" + std::to_string(++counter));
  // The counter restarts in each process, so an earlier run may have left a folder of the same
  // name.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}
} // namespace VexaTest
