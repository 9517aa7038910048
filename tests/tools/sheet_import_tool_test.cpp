// vexa-sheet-import end to end on a temporary copy of the services
// configuration: a CSV file and a served sheet fill its remote-config list,
// the rest of the file stays byte for byte, an exported list imports back
// with no change, a dry run lists what would change and writes nothing, and
// failures exit with 1 (import) or 2 (arguments) and one line.
// vexa-test: timeout=120
#include "support/LoopbackServer.h"
#include "support/RunProcess.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using VexaTest::ProcessResult;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are, so comparing two results compares bytes. A file that
// cannot be opened reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before the tool is started.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives each test its own folder with a fresh copy of the asset, and keeps the copy's first text
// to compare with after the tool has run.
class SheetImportTool : public ::testing::Test {
protected:
  void SetUp() override {
    fs::copy_file(VexaTest::SourceDir() + "/assets/ServicesConfig.json", asset);
    original = Read(asset);
  }
  ProcessResult Run(std::vector<std::string> args) {
    // The list is taken by value, so the option can go in front without changing the caller's
    // arguments. It keeps the tool's data inside the test's folder.
    args.insert(args.begin(), {"--data-dir", (dir / "data").string()});
    return VexaTest::RunProcess(VexaTest::BuildDir() + "/vexa-sheet-import", args);
  }

  // Must stay declared before the two paths below, which are built from it in declaration order.
  fs::path dir = VexaTest::MakeTempDir("sheet-import");
  fs::path asset = dir / "ServicesConfig.json";
  fs::path csv = dir / "remote.csv";
  std::string original;
};

// The headers test the matching of columns to fields: "Key Name" fills keyName, "remoteKeyAndroid
// (android)" loses its suffix, and notes matches no field and is dropped. The quoted "1,5" must
// stay one value despite its comma.
constexpr const char* kSheet = "Key Name,remoteKeyAndroid (android),remoteKeyIOS,testValue,notes\n"
                               "speed,sp_a,sp_i,\"1,5\",ignored\n"
                               "lives,li_a,li_i,3,\n";

TEST_F(SheetImportTool, ACsvFileFillsTheListAndKeepsTheRestOfTheFile) {
  Write(csv, kSheet);
  const ProcessResult r = Run({csv.string(), asset.string(), "--list", "remoteConfigs"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The list starts empty, so both rows count as changes.
  EXPECT_EQ(r.out, "change count: 2\nwrote " + asset.string() + "\n");

  const std::string written = Read(asset);
  // The ordered type keeps members in file order, so the dumps compared below also differ if a
  // member moves.
  auto before = nlohmann::ordered_json::parse(original), after = nlohmann::ordered_json::parse(written);
  EXPECT_EQ(after["remoteConfigs"], nlohmann::ordered_json::parse(
                                        R"([{"keyName":"speed","remoteKeyAndroid":"sp_a","remoteKeyIOS":"sp_i","testValue":"1,5"},
                                            {"keyName":"lives","remoteKeyAndroid":"li_a","remoteKeyIOS":"li_i","testValue":"3"}])"));
  // Puts the old list back, leaving only differences outside it.
  after["remoteConfigs"] = before["remoteConfigs"];
  EXPECT_EQ(after.dump(), before.dump()); // every other member, in order
  const std::size_t member = original.find("\"remoteConfigs\"");
  EXPECT_EQ(written.substr(0, member), original.substr(0, member)); // byte for byte up to the list
  // The longer list shifts everything after it, so the tail is compared from the end of the file,
  // not at its old offset.
  EXPECT_TRUE(written.ends_with(original.substr(original.find("\"GDPR_KEY\""))));
}

TEST_F(SheetImportTool, AListTheFileLacksIsAppendedAsItsLastMember) {
  std::string text = original;
  const std::size_t member = text.find("  \"remoteConfigs\": [],\n");
  ASSERT_NE(member, std::string::npos);
  // The comma and newline go too, so the remaining text is still valid JSON.
  text.erase(member, std::string("  \"remoteConfigs\": [],\n").size());
  Write(asset, text);
  Write(csv, kSheet);
  ASSERT_EQ(Run({csv.string(), asset.string(), "--list", "remoteConfigs"}).exitCode, 0);
  const auto after = nlohmann::ordered_json::parse(Read(asset));
  // On an object, back() is the value of the last member, here the new list with its two records.
  EXPECT_EQ(after.back().size(), 2u);
  EXPECT_EQ(after.back()[1]["keyName"], "lives");
  EXPECT_EQ(std::prev(after.end()).key(), "remoteConfigs");
}

TEST_F(SheetImportTool, AnExportedListImportsBackUnchangedAndADryRunShowsOneChangedRecord) {
  Write(csv, kSheet);
  ASSERT_EQ(Run({csv.string(), asset.string(), "--list", "remoteConfigs"}).exitCode, 0);
  const std::string imported = Read(asset);
  const fs::path exported = dir / "exported.csv";
  ProcessResult r = Run({asset.string(), "--export-csv", exported.string(), "--list", "remoteConfigs"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Read(exported), "keyName,remoteKeyAndroid,remoteKeyIOS,testValue\nspeed,sp_a,sp_i,\"1,5\"\nlives,li_a,li_i,3\n");

  r = Run({exported.string(), asset.string(), "--list", "remoteConfigs"});
  // The output is compared whole: with nothing changed there is no "wrote" line.
  EXPECT_EQ(r.out, "change count: 0\n");
  EXPECT_EQ(Read(asset), imported);

  std::string changed = Read(exported);
  // The last ",3" is the testValue of "lives", so only that record changes.
  changed.replace(changed.rfind(",3"), 2, ",4");
  Write(exported, changed);
  r = Run({exported.string(), asset.string(), "--list", "remoteConfigs", "--dry-run"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Records are numbered from 0, so "lives", the second row, is record 1.
  EXPECT_EQ(r.out, "change count: 1\nrecord 1: testValue\n");
  EXPECT_EQ(Read(asset), imported);
}

TEST_F(SheetImportTool, ASheetAddressIsDownloadedFromTheSheetsService) {
  VexaTest::LoopbackServer server;
  std::string gid;
  server.Get("/spreadsheets/d/DOC-1/export", [&](const VexaTest::LoopbackRequest& request) {
    if (auto it = request.params.find("gid"); it != request.params.end()) gid = it->second;
    // The title line comes before the real header, and --skip-first-line drops it.
    return VexaTest::LoopbackReply{200, std::string("Title line,,,\n") + kSheet};
  });
  ASSERT_TRUE(server.Start());
  // The variable must be set before Run, so that the tool asks the loopback server instead of the
  // host in the address.
  VexaTest::ScopedEnv base("VEXA_SHEETS__BASE_URL", server.Url(""));
  const ProcessResult r = Run({"https://docs.test/spreadsheets/d/DOC-1/edit?usp=sharing#gid=42", asset.string(),
                               "--skip-first-line", "--dry-run"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Only the first line is compared, since a dry run goes on to list the changed records.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "change count: 2");
  // The number after # in the address must arrive as a query parameter of the export request.
  EXPECT_EQ(gid, "42");
  EXPECT_EQ(Read(asset), original);
}

TEST_F(SheetImportTool, FailuresAreOneLineWithTheirExitCode) {
  VexaTest::LoopbackServer server;
  server.Get("/spreadsheets/d/GONE/export", VexaTest::LoopbackReply{404, "not found"});
  ASSERT_TRUE(server.Start());
  VexaTest::ScopedEnv base("VEXA_SHEETS__BASE_URL", server.Url(""));
  Write(csv, "keyName,testValue\nx,\"open\n");
  // The same content under another name, so the failure comes from the file name alone.
  fs::copy_file(asset, dir / "Other.json");
  // Code 1 means the import failed, 2 that the arguments were refused. The GONE address with /edit
  // reaches the server and gets its 404, while the one without it is refused as having no document
  // id. The rows for IsNoAds and Other.json use the broken CSV too, yet expect their own message,
  // so those checks must be reported ahead of the open quote.
  const struct {
    std::vector<std::string> args;
    int exitCode;
    std::string error;
  } cases[] = {
      {{csv.string(), asset.string()}, 1, "unterminated quote in line 2"},
      {{"https://docs.test/spreadsheets/d/GONE/edit", asset.string()}, 1, "Error downloading: HTTP error 404"},
      {{"https://docs.test/spreadsheets/d/GONE", asset.string()}, 2, "has no document id"},
      {{"https://docs.test/spreadsheets/d/a$b/edit", asset.string()}, 2, "must be made of letters"},
      {{csv.string(), asset.string(), "--list", "IsNoAds"}, 1, "ServicesConfig has no list of records named IsNoAds"},
      {{csv.string(), (dir / "Other.json").string()}, 1, "cannot tell the asset type"},
      {{csv.string()}, 2, "expected SOURCE and ASSET.json"},
      {{csv.string(), asset.string(), "--frobnicate"}, 2, "unknown option --frobnicate"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.error << ": " << r.err;
    const std::string firstLine = r.err.substr(0, r.err.find('\n'));
    EXPECT_NE(firstLine.find(c.error), std::string::npos) << r.err;
  }
  // The cases share one asset, so a write by any of them would show here.
  EXPECT_EQ(Read(asset), original);
}

} // namespace
