// Where a test finds the source tree, the build tree and its own data folder.
#pragma once
#include <string>

namespace VexaTest {
std::string SourceDir();  // the checkout (assets/, tests/fixtures/)
std::string BuildDir();   // the build tree (executables)
std::string DataDir();    // VEXA_DATA_DIR, a fresh folder per test program
// A new empty folder below the data folder, unique within the process.
std::string MakeTempDir(const std::string& tag);
} // namespace VexaTest
