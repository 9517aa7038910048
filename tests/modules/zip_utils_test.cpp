// ZIP extraction of archives built here with libzip: a normal archive lands
// whole below the target, every path that would leave it stops the
// extraction before anything is written, and the size and count caps hold.
#include "Engine/Platform/Settings.h"
#include "Engine/Text/Concat.h"
#include "Modules/ZipUtils.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using _VexaModules::ZipUtils;
namespace fs = std::filesystem;

namespace {

// For a link, content holds the target path, because a zip archive stores a symbolic link's target
// as the entry's data. Folder entries ignore content.
struct Entry {
  std::string name;
  std::string content;
  bool link = false;
};

// An archive of the entries; names ending in "/" are folders.
std::vector<std::uint8_t> MakeZip(const std::vector<Entry>& entries) {
  // The counter gives each archive built in this process its own file name.
  static int n = 0;
  const fs::path path = fs::path(VexaTest::MakeTempDir("zip-build")) / ("a" + std::to_string(++n) + ".zip");
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const Entry& e : entries) {
    zip_int64_t index;
    // back() needs a non-empty name.
    if (e.name.back() == '/') {
      index = zip_dir_add(archive, e.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // The final 0 leaves the buffer with the caller: libzip neither copies nor frees it and
      // reads it only in zip_close, so entries must outlive that call.
      zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
      index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    EXPECT_GE(index, 0) << e.name << ": " << zip_strerror(archive);
    // The Unix file mode sits in the upper 16 bits of the external attributes, so S_IFLNK is
    // shifted there to mark the entry as a link.
    if (e.link) zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
  }
  // libzip writes the file only here, so reading it back has to come after. An archive without
  // entries would leave no file, so callers pass at least one.
  EXPECT_EQ(zip_close(archive), 0);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing file reads as an empty string, just like an empty one, so comparing with "" does not
// prove that a file exists.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every path below `root`, relative, in name order.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> paths;
  // A missing root throws instead of giving an empty list, and linked folders are not entered.
  for (const auto& entry : fs::recursive_directory_iterator(root))
    paths.push_back(fs::relative(entry.path(), root).string());
  // Directory iteration has no fixed order, so the list is sorted before it is compared.
  std::sort(paths.begin(), paths.end());
  return paths;
}

class ZipExtract : public ::testing::Test {
protected:
  void SetUp() override { VexaTest::InstallSettings(); }
  fs::path base = VexaTest::MakeTempDir("zip");
  // Neither out nor here is created by the fixture, so their presence shows that an extraction got
  // as far as making folders.
  fs::path target = base / "out" / "here";
};

TEST_F(ZipExtract, ANormalArchiveLandsWholeBelowTheTarget) {
  // With 7-byte blocks this takes 14285 full ones and a last one of 5 bytes, which covers the
  // short final read.
  const std::string big(100000, 'x');
  const auto zip = MakeZip({{"docs/", ""}, {"docs/readme.txt", "hello"}, {"data/deep/big.bin", big}, {"empty", ""}});
  ZipUtils::ExtractZipFile(zip, target.string(), 7); // a small buffer: many blocks
  // data and data/deep have no entries of their own; they come from the path of big.bin.
  EXPECT_EQ(Tree(target), (std::vector<std::string>{"data", "data/deep", "data/deep/big.bin", "docs",
                                                    "docs/readme.txt", "empty"}));
  EXPECT_EQ(Read(target / "docs/readme.txt"), "hello");
  EXPECT_EQ(Read(target / "data/deep/big.bin"), big);
  // file_size throws when the file is missing, so this also proves that the empty entry was
  // created.
  EXPECT_EQ(fs::file_size(target / "empty"), 0u);
}

TEST_F(ZipExtract, EntriesThatWouldLeaveTheTargetStopTheExtractionBeforeAnyWrite) {
  const struct {
    Entry bad;
    const char* reason;
  } cases[] = {
      {{"../escape.txt", "x"}, "leaves the target folder"},
      {{"sub/../../escape.txt", "x"}, "leaves the target folder"},
      {{"/tmp/escape.txt", "x"}, "is an absolute path"},
      {{"C:/escape.txt", "x"}, "starts with a drive letter"},
      {{"..\\escape.txt", "x"}, "holds a backslash"},
      {{"link", "/etc/passwd", true}, "is a symbolic link"},
  };
  for (const auto& c : cases) {
    // The harmless entry comes first, so checking and writing entry by entry would leave fine.txt
    // behind.
    const auto zip = MakeZip({{"fine.txt", "1"}, c.bad});
    try {
      ZipUtils::ExtractZipFile(zip, target.string(), 4096);
      ADD_FAILURE() << c.bad.name;
    } catch (const Engine::ZipError& e) {
      EXPECT_EQ(std::string(e.what()), "entry \"" + c.bad.name + "\" " + c.reason + "; nothing was extracted");
    }
    // Looking from base also catches escapes: sub/../../escape.txt goes one down and two up,
    // landing in base/out, beside the target.
    EXPECT_EQ(Tree(base), std::vector<std::string>{}) << c.bad.name;
  }
}

TEST_F(ZipExtract, LinksAndFilesAlreadyInTheTargetStopTheExtractionBeforeAnyFolderIsMade) {
  const fs::path outside = base / "outside";
  fs::create_directories(outside);
  fs::create_directories(target / "real");
  fs::create_symlink(outside, target / "link");
  // This link stays inside the target and is still refused, so where a link points makes no
  // difference.
  fs::create_directory_symlink(target / "real", target / "inner");
  std::ofstream(target / "file") << "kept";
  const struct {
    std::string entry;
    std::string reason;
  } cases[] = {
      {"link/made/by/zip.txt", "meets the link " + (target / "link").string() + " already in the target folder"},
      {"inner/made.txt", "meets the link " + (target / "inner").string() + " already in the target folder"},
      {"link", "meets the link " + (target / "link").string() + " already in the target folder"},
      {"file/below.txt", "needs the folder " + (target / "file").string() + ", which is a file"},
  };
  for (const auto& c : cases) {
    // fresh/a.txt precedes the refused entry, so a folder made before all entries are checked
    // would show up as fresh.
    const auto zip = MakeZip({{"fresh/a.txt", "1"}, {c.entry, "x"}});
    try {
      ZipUtils::ExtractZipFile(zip, target.string(), 4096);
      ADD_FAILURE() << c.entry;
    } catch (const Engine::ZipError& e) {
      EXPECT_EQ(std::string(e.what()), "entry \"" + c.entry + "\" " + c.reason + "; nothing was extracted");
    }
    // A file written through link would appear in outside, and one written through inner would
    // appear in real.
    EXPECT_EQ(Tree(outside), std::vector<std::string>{}) << c.entry;
    EXPECT_EQ(Tree(target / "real"), std::vector<std::string>{}) << c.entry;
    EXPECT_FALSE(fs::exists(target / "fresh")) << c.entry;
  }
  EXPECT_EQ(Read(target / "file"), "kept");
}

TEST_F(ZipExtract, SizeAndCountCapsAndArgumentsAreChecked) {
  const auto zip = MakeZip({{"a.txt", std::string(600, 'a')}, {"b.txt", std::string(600, 'b')}});
  // Each file is below 1000 bytes but together they hold 1200, so the cap applies to the sum.
  VexaTest::InstallSettings({{"zip.max_uncompressed_bytes", "1000"}});
  EXPECT_THROW(ZipUtils::ExtractZipFile(zip, target.string(), 4096), Engine::ZipError);
  EXPECT_FALSE(fs::exists(target));
  // A total equal to the cap is still accepted.
  VexaTest::InstallSettings({{"zip.max_uncompressed_bytes", "1200"}});
  ZipUtils::ExtractZipFile(zip, target.string(), 4096);
  EXPECT_EQ(fs::file_size(target / "b.txt"), 600u);

  std::vector<Entry> many;
  // The <= makes one entry more than MAX_ENTRIES; their empty contents keep the size cap out of
  // play.
  for (std::size_t i = 0; i <= ZipUtils::MAX_ENTRIES; ++i) // Concat: GCC 12 -Wrestrict false positive with +
    many.push_back({Engine::Concat({"f", std::to_string(i)}), ""});
  EXPECT_THROW(ZipUtils::ExtractZipFile(MakeZip(many), (base / "many").string(), 4096), Engine::ZipError);
  EXPECT_FALSE(fs::exists(base / "many"));

  EXPECT_THROW(ZipUtils::ExtractZipFile(zip, target.string(), 0), std::invalid_argument);
  EXPECT_THROW(ZipUtils::ExtractZipFile(zip, target.string(), -5), std::invalid_argument);
  EXPECT_THROW(ZipUtils::ExtractZipFile({'n', 'o', 't'}, target.string(), 16), Engine::ZipError);
}

TEST_F(ZipExtract, TheArchiveIsHandedToTheActionAndStreamsReadFully) {
  const auto zip = MakeZip({{"x.txt", "abc"}});
  std::vector<std::string> names;
  // The action has run by the time the call returns, since names is checked right after it.
  ZipUtils::GetZipFileFromByteArray(zip, [&](Engine::ZipArchive& archive) {
    for (std::size_t i = 0; i < archive.EntryCount(); ++i) names.push_back(archive.Entry(i).name);
  });
  EXPECT_EQ(names, std::vector<std::string>{"x.txt"});
  std::istringstream input(std::string(40000, 'q'));
  EXPECT_EQ(ZipUtils::ReadFully(input).size(), 40000u);
}

} // namespace
