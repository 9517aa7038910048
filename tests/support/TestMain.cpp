// The main of every test program. Before any test runs the program gives
// itself a fresh folder (its data folder, HOME, the XDG data home and TMPDIR
// all below it) and a fixed time zone that is not UTC and keeps daylight
// saving, so a program run alone (say with --gtest_filter, or several at once)
// behaves as it does under ctest and never touches the user's files or
// another program's. The folder is removed when the tests end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {
std::string MakeIsolatedFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa-test.XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("vexa test: cannot create a temporary folder");
    std::exit(1);
  }
  return pattern;
}

void Isolate(const std::string& root) {
  namespace fs = std::filesystem;
  for (const char* sub : {"data", "home", "xdg", "tmp"}) fs::create_directories(fs::path(root) / sub);
  setenv("VEXA_DATA_DIR", (root + "/data").c_str(), 1);
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
  setenv("TMPDIR", (root + "/tmp").c_str(), 1);
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
}
} // namespace

int main(int argc, char** argv) {
  const std::string root = MakeIsolatedFolder();
  Isolate(root);
  testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return rc;
}
