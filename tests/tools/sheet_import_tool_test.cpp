// vexa-sheet-import end to end on temporary copies of the configuration
// assets: a CSV file and a served sheet fill a list, the rest of the file
// stays byte for byte, an exported list imports back with no change, a dry
// run lists what would change and writes nothing, every list of the known
// assets imports, the file is written where a link leads with its mode and
// no temporary file survives a failed write, nothing needs a data folder,
// and failures (also sheets that cannot be the list) exit with 1 (import) or
// 2 (arguments) and one line, leaving the asset as it was.
// vexa-test: timeout=120
#include "support/LoopbackServer.h"
#include "support/RunProcess.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using VexaTest::ProcessResult;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps line ends as they are, which the byte for byte checks need. A file that can't
// be opened gives an empty string, so comparing a lost asset with its old text fails as it should.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The stream closes at the end of the statement, so the tool started next
// sees all of the text.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every path below `root`, relative, in name order.
std::vector<std::string> Tree(const fs::path& root) {
  // Folders are listed as entries of their own beside the files in them, and a link appears under
  // its own name, so a leftover of any kind changes the result.
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    paths.push_back(entry.path().lexically_relative(root).string());
  // Directory iteration has no fixed order; sorting lets the tests compare against a written-out
  // list.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Gives each test its own folder with a copy of the services asset, and runs the built tool on it
// as a separate process. The tests compare the asset with `original` to see what a run changed, or
// that it changed nothing.
class SheetImportTool : public ::testing::Test {
protected:
  void SetUp() override {
    // The tool edits files in place, so it gets a copy and the checkout's asset is never its
    // target.
    fs::copy_file(VexaTest::SourceDir() + "/assets/ServicesConfig.json", asset);
    original = Read(asset);
  }
  ProcessResult Run(std::vector<std::string> args) {
    // The fixture doesn't create this folder, so a tool that made one would show up in Tree(dir).
    args.insert(args.begin(), {"--data-dir", (dir / "data").string()});
    return VexaTest::RunProcess(VexaTest::BuildDir() + "/vexa-sheet-import", args);
  }

  // Must stay declared before `asset` and `csv`: members are initialised in declaration order, and
  // both paths are built from it.
  fs::path dir = VexaTest::MakeTempDir("sheet-import");
  fs::path asset = dir / "ServicesConfig.json";
  fs::path csv = dir / "remote.csv";
  std::string original;
};

// Headings need not equal the field names: "Key Name" stands for keyName, and "(android)" after a
// name is accepted. The "notes" column matches no field and is dropped. The quotes keep "1,5" one
// cell in spite of its comma.
constexpr const char* kSheet = "Key Name,remoteKeyAndroid (android),remoteKeyIOS,testValue,notes\n"
                               "speed,sp_a,sp_i,\"1,5\",ignored\n"
                               "lives,li_a,li_i,3,\n";

TEST_F(SheetImportTool, ACsvFileFillsTheListAndKeepsTheRestOfTheFile) {
  Write(csv, kSheet);
  const ProcessResult r = Run({csv.string(), asset.string(), "--list", "remoteConfigs"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The count is of records: the asset's list starts empty and the sheet brings two.
  EXPECT_EQ(r.out, "change count: 2\nwrote " + asset.string() + "\n");

  const std::string written = Read(asset);
  // ordered_json keeps members in file order, where plain json would sort them by key and hide a
  // reordering.
  auto before = nlohmann::ordered_json::parse(original), after = nlohmann::ordered_json::parse(written);
  // testValue is text in this list, so the cell 3 becomes "3", not a number.
  EXPECT_EQ(after["remoteConfigs"], nlohmann::ordered_json::parse(
                                        R"([{"keyName":"speed","remoteKeyAndroid":"sp_a","remoteKeyIOS":"sp_i","testValue":"1,5"},
                                            {"keyName":"lives","remoteKeyAndroid":"li_a","remoteKeyIOS":"li_i","testValue":"3"}])"));
  // Putting the old list back leaves the two documents equal only if nothing outside the list
  // changed.
  after["remoteConfigs"] = before["remoteConfigs"];
  EXPECT_EQ(after.dump(), before.dump()); // every other member, in order
  const std::size_t member = original.find("\"remoteConfigs\"");
  // Comparing parsed JSON says nothing about spacing, so the raw text is compared too: here up to
  // the list, and below from "GDPR_KEY" to the end.
  EXPECT_EQ(written.substr(0, member), original.substr(0, member)); // byte for byte up to the list
  EXPECT_TRUE(written.ends_with(original.substr(original.find("\"GDPR_KEY\""))));
}

TEST_F(SheetImportTool, AListTheFileLacksIsAppendedAsItsLastMember) {
  std::string text = original;
  // The search text is the whole line with its comma and newline, so erasing it leaves valid JSON
  // without the member. The assertion stops the test if the asset no longer has exactly this line.
  const std::size_t member = text.find("  \"remoteConfigs\": [],\n");
  ASSERT_NE(member, std::string::npos);
  text.erase(member, std::string("  \"remoteConfigs\": [],\n").size());
  Write(asset, text);
  Write(csv, kSheet);
  ASSERT_EQ(Run({csv.string(), asset.string(), "--list", "remoteConfigs"}).exitCode, 0);
  const auto after = nlohmann::ordered_json::parse(Read(asset));
  // On an ordered object back() is the value of the last member, so this already depends on the
  // list having been added at the end; the key check below confirms its name.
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
  // The export writes the plain field names, not the headings of the first sheet. The notes column
  // never reached the asset and so is absent, and "1,5" gets its quotes again.
  EXPECT_EQ(Read(exported), "keyName,remoteKeyAndroid,remoteKeyIOS,testValue\nspeed,sp_a,sp_i,\"1,5\"\nlives,li_a,li_i,3\n");

  r = Run({exported.string(), asset.string(), "--list", "remoteConfigs"});
  // With nothing to change there is no "wrote" line: the tool leaves the file alone.
  EXPECT_EQ(r.out, "change count: 0\n");
  EXPECT_EQ(Read(asset), imported);

  std::string changed = Read(exported);
  // The last ",3" in the text is the final cell of the "lives" row, so exactly one testValue
  // changes, from 3 to 4.
  changed.replace(changed.rfind(",3"), 2, ",4");
  Write(exported, changed);
  r = Run({exported.string(), asset.string(), "--list", "remoteConfigs", "--dry-run"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Records are numbered from zero, so record 1 is "lives", the second row. A dry run prints the
  // changed fields where a real one prints "wrote".
  EXPECT_EQ(r.out, "change count: 1\nrecord 1: testValue\n");
  EXPECT_EQ(Read(asset), imported);
}

TEST_F(SheetImportTool, ASheetAddressIsDownloadedFromTheSheetsService) {
  VexaTest::LoopbackServer server;
  std::string gid;
  server.Get("/spreadsheets/d/DOC-1/export", [&](const VexaTest::LoopbackRequest& request) {
    // Keeps the requested sheet number for the check below. It is a query parameter here, though
    // the address given to the tool has it after the "#".
    if (auto it = request.params.find("gid"); it != request.params.end()) gid = it->second;
    // A title line stands above the headings, so the import depends on --skip-first-line to find
    // the real header row.
    return VexaTest::LoopbackReply{200, std::string("Title line,,,\n") + kSheet};
  });
  ASSERT_TRUE(server.Start());
  // Sends the download to the loopback server. Of the address given to the tool only the document
  // id and gid matter; its host, docs.test, is never contacted.
  VexaTest::ScopedEnv base("VEXA_SHEETS__BASE_URL", server.Url(""));
  const ProcessResult r = Run({"https://docs.test/spreadsheets/d/DOC-1/edit?usp=sharing#gid=42", asset.string(),
                               "--list", "remoteConfigs", "--skip-first-line", "--dry-run"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Only the first line is compared, since a dry run goes on to list the changed records.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "change count: 2");
  EXPECT_EQ(gid, "42");
  EXPECT_EQ(Read(asset), original);
}

TEST_F(SheetImportTool, FailuresAreOneLineWithTheirExitCode) {
  VexaTest::LoopbackServer server;
  server.Get("/spreadsheets/d/GONE/export", VexaTest::LoopbackReply{404, "not found"});
  server.Get("/spreadsheets/d/PRIVATE/export",
             VexaTest::LoopbackReply{200, "<!DOCTYPE html><html><head><title>Sign in</title></head>\n<body>x</body>",
                                     "text/html"});
  // The length is given because the text contains zero bytes, at the first of which a plain
  // literal would end: 10 bytes of binary and the 10 of "keyName,x" with its newline make 20.
  server.Get("/spreadsheets/d/ZIP/export",
             VexaTest::LoopbackReply{200, std::string("PK\x03\x04\x14\0\0\0\x08\0keyName,x\n", 20)});
  ASSERT_TRUE(server.Start());
  VexaTest::ScopedEnv base("VEXA_SHEETS__BASE_URL", server.Url(""));
  Write(csv, "keyName,testValue\nx,\"open\n");
  // The same content under another name: the tool tells the asset type from the file name, so this
  // copy must be refused.
  fs::copy_file(asset, dir / "Other.json");
  Write(dir / "empty.csv", "");
  // Line ends alone hold no cells, so this has to count as an empty sheet just as the file of zero
  // bytes does.
  Write(dir / "lines.csv", "\r\n\n\n");
  fs::create_directory(dir / "folder.csv");
  Write(dir / "fieldless.csv", "Name,Price\nspeed,3\n");
  Write(dir / "cp1252.csv", "keyName,testValue\nspeed,3\ncaf\xE9,4\n");
  // A second path to the asset. Exporting to it must be refused, which a comparison of path texts
  // alone would miss.
  fs::create_symlink(asset, dir / "link.json");
  // Exit code 2 is for arguments that can be judged wrong by themselves, such as an address
  // without a usable document id; 1 is for an import that was tried and failed. The two GONE rows
  // show both: with "/edit" the server answers 404, without it no id is found.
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
      {{csv.string(), asset.string(), "--frobnicate"}, 2, "unknown option \"--frobnicate\""},
      {{(dir / "empty.csv").string(), asset.string()}, 1, "the sheet is empty"},
      {{(dir / "lines.csv").string(), asset.string(), "--list", "remoteConfigs"}, 1, "the sheet is empty"},
      {{(dir / "folder.csv").string(), asset.string()}, 1, "folder.csv is a folder, not a CSV file"},
      {{"https://docs.test/spreadsheets/d/PRIVATE/edit", asset.string()}, 1, "is an HTML page, not CSV"},
      {{"https://docs.test/spreadsheets/d/ZIP/edit", asset.string()}, 1, "is binary, not CSV"},
      {{(dir / "fieldless.csv").string(), asset.string(), "--list", "remoteConfigs"}, 1,
       "no header cell names a field of remoteConfigs"},
      {{(dir / "cp1252.csv").string(), asset.string(), "--list", "remoteConfigs"}, 1,
       "cp1252.csv: line 3 is not valid UTF-8 text (byte 0xE9)"},
      {{csv.string(), asset.string(), "--encoding", "latin9"}, 2, "--encoding takes utf-8 or cp1252"},
      {{"https://docs.test/spreadsheets/d/ZIP/edit", asset.string(), "--encoding", "cp1252"}, 2,
       "--encoding applies to a .csv file"},
      {{asset.string(), "--export-csv", asset.string()}, 1, "is the asset file itself"},
      {{asset.string(), "--export-csv", (dir / "link.json").string()}, 1, "is the asset file itself"},
  };
  for (const auto& c : cases) {
    const ProcessResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.error << ": " << r.err;
    // For bad arguments only the first line is checked, as more may follow it; a failed import
    // must print exactly one line.
    const std::string firstLine = r.err.substr(0, r.err.find('\n'));
    EXPECT_NE(firstLine.find(c.error), std::string::npos) << r.err;
    if (c.exitCode == 1) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  EXPECT_EQ(Read(asset), original);
  EXPECT_EQ(Tree(dir), (std::vector<std::string>{"Other.json", "ServicesConfig.json", "cp1252.csv", "empty.csv",
                                                 "fieldless.csv", "folder.csv", "lines.csv", "link.json",
                                                 "remote.csv"})); // no data folder, no temporary file

  // The file refused as UTF-8 above is accepted once its encoding is named, first as a dry run and
  // then for real.
  const ProcessResult r = Run({(dir / "cp1252.csv").string(), asset.string(), "--list", "remoteConfigs",
                               "--encoding", "cp1252", "--dry-run"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const ProcessResult done = Run({(dir / "cp1252.csv").string(), asset.string(), "--list", "remoteConfigs",
                                  "--encoding", "cp1252"});
  ASSERT_EQ(done.exitCode, 0) << done.err;
  // In cp1252 the byte 0xE9 is an e with an acute accent, and the asset receives that letter as
  // UTF-8. Index 1 is the second data row.
  EXPECT_EQ(nlohmann::json::parse(Read(asset))["remoteConfigs"][1]["keyName"], "caf\u00e9");
}

TEST_F(SheetImportTool, EveryListOfTheKnownAssetsIsListedAndImports) {
  ProcessResult r = Run({"--lists"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "ServicesConfig.json\n"
                   "  abTestConfigs (the default): KeyName,IsActive,IsOnlyNewInstall,IsOverride,DefaultValue,"
                   "IsForceValue,ForceValue\n"
                   "  dailyMissionConfigs: KeyName,ConditionValue,IsCanSkip,RewardEarn,SkipCost\n"
                   "  EcpmAds: Ecpm\n"
                   "  remoteConfigs: keyName,remoteKeyAndroid,remoteKeyIOS,testValue\n"
                   "GameConfig.json\n"
                   "  objectDrops (the default): name,layer\n");
  // Given an asset, --lists shows only that asset's part, which is the full text up to where the
  // next file name starts.
  EXPECT_EQ(Run({asset.string(), "--lists"}).out, r.out.substr(0, r.out.find("GameConfig.json")));
  const std::string help = Run({"--help"}).out;
  for (const char* word : {"--lists", "--encoding", "VEXA_SHEETS__BASE_URL", "--settings", "--data-dir"})
    EXPECT_NE(help.find(word), std::string::npos) << word;

  // Lists of shared records, by name and as the default (the first list),
  // downloaded from the sheets service.
  const struct {
    // Extra arguments for the run. The last case has none, so its sheet must land in the default
    // list; it also starts with a byte order mark, which must not become part of the heading
    // "KeyName".
    std::vector<std::string> list;
    std::string sheet;
    std::string member;
    // The members to compare. Empty cells and missing columns must give defaults: the WinLevels
    // row leaves IsCanSkip empty and expects false, and with no SkipCost column both rows expect
    // 0.
    std::string json;
  } cases[] = {
      {{"--list", "dailyMissionConfigs"},
       "KeyName,Condition Value,RewardEarn,IsCanSkip\nWinLevels,5,80,\nUseLines,20,40,TRUE\n", "dailyMissionConfigs",
       R"([{"KeyName":"WinLevels","ConditionValue":5,"IsCanSkip":false,"RewardEarn":80,"SkipCost":0},
           {"KeyName":"UseLines","ConditionValue":20,"IsCanSkip":true,"RewardEarn":40,"SkipCost":0}])"},
      {{"--list", "EcpmAds"}, "Ecpm\n2.5\n0.75\n", "EcpmAds", R"([{"Ecpm":2.5},{"Ecpm":0.75}])"},
      {{}, "\xEF\xBB\xBFKeyName,IsActive\nLevel,TRUE\n", "abTestConfigs",
       R"([{"KeyName":"Level","IsActive":true,"IsOnlyNewInstall":false,"ListEventsAB":[]}])"},
  };
  VexaTest::LoopbackServer server;
  std::string sheet;
  // The handler holds `sheet` by reference and answers with its current text, so the loop changes
  // what is served by assigning to it.
  server.Get("/spreadsheets/d/DOC/export", [&](const VexaTest::LoopbackRequest&) {
    return VexaTest::LoopbackReply{200, sheet};
  });
  ASSERT_TRUE(server.Start());
  VexaTest::ScopedEnv base("VEXA_SHEETS__BASE_URL", server.Url(""));
  for (const auto& c : cases) {
    sheet = c.sheet;
    std::vector<std::string> args{"https://docs.test/spreadsheets/d/DOC/edit#gid=3", asset.string()};
    args.insert(args.end(), c.list.begin(), c.list.end());
    r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << c.member << ": " << r.err;
    // All cases import into the same asset, each into a list of its own, so only that list is
    // looked at.
    const auto written = nlohmann::json::parse(Read(asset))[c.member];
    const auto expected = nlohmann::json::parse(c.json);
    ASSERT_EQ(written.size(), expected.size()) << c.member;
    // Goes through the expected members only; other fields of a written record are not compared.
    for (std::size_t i = 0; i < expected.size(); ++i)
      for (const auto& [key, value] : expected[i].items()) EXPECT_EQ(written[i][key], value) << c.member << key;
  }
}

TEST_F(SheetImportTool, TheGameLevelListImportsAndKeepsEachObjectsBody) {
  const fs::path game = dir / "GameConfig.json";
  fs::copy_file(VexaTest::SourceDir() + "/assets/GameConfig.json", game);
  const std::string before = Read(game);
  const fs::path levels = dir / "levels.csv";
  // Without --list the default list is exported. It has only the name and layer columns, so the
  // rest of each object never passes through the sheet.
  ASSERT_EQ(Run({game.string(), "--export-csv", levels.string()}).exitCode, 0);
  std::string sheet = Read(levels);
  ASSERT_TRUE(sheet.starts_with("name,layer\nCrate,10\n")) << sheet;
  // "Crate,10" is 8 characters long and is the first record, as the assertion above makes sure.
  // Both of its cells change.
  sheet.replace(sheet.find("Crate,10"), 8, "Big Crate,11");
  Write(levels, sheet);
  ProcessResult r = Run({levels.string(), game.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Two cells changed, but they belong to one record, and the count is of records.
  EXPECT_EQ(r.out, "change count: 1\nwrote " + game.string() + "\n");
  std::string expected = before;
  // Spelled with the asset's own line break and indentation, because the text is replaced in the
  // raw file; the assertion below fails if that layout changes.
  const std::string cells = "\"name\": \"Crate\",\n   \"layer\": 10,";
  ASSERT_NE(expected.find(cells), std::string::npos);
  expected.replace(expected.find(cells), cells.size(), "\"name\": \"Big Crate\",\n   \"layer\": 11,");
  EXPECT_EQ(Read(game), expected); // only the two cells' bytes changed

  // Rows swapped and the last one dropped: each object keeps its own body.
  std::vector<std::string> rows;
  // Cuts the sheet into lines that keep their newline, so they can be joined again as they are.
  // The header "name,layer" has its newline at 10, giving a first piece of 11 characters, and the
  // next search starts at 11.
  for (std::size_t at = 0, end; (end = sheet.find('\n', at)) != std::string::npos; at = end + 1)
    rows.push_back(sheet.substr(at, end - at + 1));
  ASSERT_EQ(rows.size(), 46u); // the header and 45 objects
  // Row 0 is the header, so this swaps records 1 and 2. Dropping the last row then leaves 44
  // records of the 45.
  std::swap(rows[2], rows[3]);
  rows.pop_back();
  std::string reordered;
  for (const std::string& row : rows) reordered += row;
  Write(levels, reordered);
  r = Run({levels.string(), game.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Parsed from the text after the rename, which is what the asset held before this import.
  const auto old = nlohmann::ordered_json::parse(expected)["objectDrops"];
  const auto now = nlohmann::ordered_json::parse(Read(game))["objectDrops"];
  ASSERT_EQ(now.size(), 44u);
  EXPECT_EQ(now[0], old[0]);
  // Whole objects are compared, so the parts that are not in the sheet must have moved along with
  // their name and layer.
  EXPECT_EQ(now[1], old[2]);
  EXPECT_EQ(now[2], old[1]);
  // Record 43 keeps its place; the dropped row was record 44.
  EXPECT_EQ(now[43], old[43]);

  const std::string changed = Read(game);
  // The 44 rows fill records 0 to 43, so the added one is record 44. No existing object matches
  // it, so there is no body to give it, and even a dry run has to refuse the sheet.
  Write(levels, reordered + "Extra,10\n");
  r = Run({levels.string(), game.string(), "--dry-run"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find(R"(record 44 ("{"name":"Extra","layer":10}") matches no record of GameConfig.objectDrops)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Read(game), changed);
}

TEST_F(SheetImportTool, TheAssetIsWrittenWhereALinkLeadsWithItsModeAndNoTemporaryFileOnFailure) {
  const fs::path real = dir / "real";
  fs::create_directory(real);
  // The real file moves into a folder of its own and a link takes its old place, so the path
  // handed to the tool below is the link.
  fs::rename(asset, real / "ServicesConfig.json");
  fs::create_symlink(real / "ServicesConfig.json", asset);
  // Owner may read and write, group may read. The same mode is expected after the tool has written
  // the file.
  fs::permissions(real / "ServicesConfig.json", fs::perms(0640));
  Write(csv, kSheet);

  // A file size limit makes the write fail part way (a full disk does the same).
  const std::string tool = VexaTest::BuildDir() + "/vexa-sheet-import";
  // The shell takes the argument after the script as $0, so $0 is the tool and "$@" its arguments.
  // The ignored signal stays ignored across exec; without the trap, passing the size limit would
  // kill the tool before it could report the failed write and clean up.
  ProcessResult r = VexaTest::RunProcess("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"", tool,
                                                     csv.string(), asset.string(), "--list", "remoteConfigs"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write " + asset.string()), std::string::npos) << r.err;
  EXPECT_EQ(Read(asset), original);
  // Both folders are covered, so a temporary file left beside the link or beside its target would
  // be found.
  EXPECT_EQ(Tree(dir), (std::vector<std::string>{"ServicesConfig.json", "real", "real/ServicesConfig.json",
                                                 "remote.csv"}));

  r = Run({csv.string(), asset.string(), "--list", "remoteConfigs"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A tool that renamed its new file over the path it was given would have replaced the link with
  // a plain file and left the target as it was.
  EXPECT_TRUE(fs::is_symlink(asset));
  EXPECT_NE(Read(real / "ServicesConfig.json"), original);
  EXPECT_EQ(fs::status(real / "ServicesConfig.json").permissions(), fs::perms(0640));
  EXPECT_EQ(Tree(dir), (std::vector<std::string>{"ServicesConfig.json", "real", "real/ServicesConfig.json",
                                                 "remote.csv"}));
}

TEST_F(SheetImportTool, NoDataFolderIsNeededOrMade) {
  Write(csv, kSheet);
  const fs::path home = dir / "home";
  fs::create_directory(home);
  Write(dir / "file", "");
  // The second home lies below "file", a regular file, so no folder can be created there and any
  // attempt would fail.
  for (const fs::path& homeDir : {home, dir / "file" / "home"}) { // the second cannot be made
    VexaTest::ScopedEnv homeEnv("HOME", homeDir.string());
    // The main of the test programs sets this variable, so it is removed here and cannot take the
    // place of HOME.
    VexaTest::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    // The dry run goes first, while there is still something to change. The first real run fills
    // the list, so in the second round both runs find it already up to date.
    for (const bool dryRun : {true, false}) {
      std::vector<std::string> args{csv.string(), asset.string(), "--list", "remoteConfigs"};
      if (dryRun) args.push_back("--dry-run");
      // Run is not used because it would name a data folder with --data-dir.
      const ProcessResult r = VexaTest::RunProcess(VexaTest::BuildDir() + "/vexa-sheet-import", args);
      EXPECT_EQ(r.exitCode, 0) << homeDir << ": " << r.err;
    }
  }
  EXPECT_EQ(Tree(home), std::vector<std::string>{});
}

} // namespace
