// The sheet download's text work: CSV texts to rows (with the warnings of
// quiet losses), the refusal of texts that cannot be a sheet, Windows-1252
// text to UTF-8, query strings to parameter maps, sheet addresses to export
// addresses, and the refusals.
#include "Engine/Core/Log.h"
#include "Engine/Platform/Settings.h"
#include "Modules/GoogleSheetToCSV.h"
#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>

using _VexaModules::CsvError;
using _VexaModules::CsvTable;
using _VexaModules::GoogleSheetToCSV;

// Checks the text handling around a sheet download with tables of input and expected result,
// without any network. Parsing yields rows and logs a warning where content is quietly lost, while
// texts that cannot be a sheet end in a CsvError that names the line. Address errors are a
// different type, std::invalid_argument. The functions called are static and the cases independent
// of each other; only the address tests need a fixture, because the host of an export address
// comes from the settings.
TEST(SheetCsv, TextsBecomeRows) {
  // A line feed followed by a carriage return is one line end, like the usual pair, so the mixed
  // case gives five rows and no empty one. The marks <br> and <c> become a line feed and a comma
  // inside their cell, and backslashes vanish.
  const struct {
    const char* name;
    std::string text;
    // The skipped line still sets the width: "title,," has three cells, so 1,2,3,4 is cut to
    // 1,2,3.
    bool skipFirstLine;
    CsvTable rows;
  } cases[] = {
      {"plain", "a,b\n1,2", false, {{"a", "b"}, {"1", "2"}}},
      {"quoted comma and line feed", "name,text\nx,\"one, two\nthree\"", false,
       {{"name", "text"}, {"x", "one, two\nthree"}}},
      {"doubled quotes become an apostrophe", "a\n\"say \"\"hi\"\"\"", false, {{"a"}, {"say 'hi'"}}},
      {"marks and backslashes", "a,b\nx<br>y,1<c>5\\", false, {{"a", "b"}, {"x\ny", "1,5"}}},
      {"every line end", "a\r\nb\n\rc\nd\re", false, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}},
      {"carriage return inside quotes stays", "a,b\n\"x\r\ny\",\"\rz\r\"", false, {{"a", "b"}, {"x\r\ny", "\rz\r"}}},
      {"long rows are cut, short rows kept", "a,b\n1,2,3\n4", false, {{"a", "b"}, {"1", "2"}, {"4"}}},
      {"header skipped, its width kept", "title,,\na,b,c\n1,2,3,4", true, {{"a", "b", "c"}, {"1", "2", "3"}}},
      {"trailing line ends skipped", "a,b\n1,2\r\n\r\n", false, {{"a", "b"}, {"1", "2"}}},
      {"inner empty line kept", "a\n\nb", false, {{"a"}, {""}, {"b"}}},
      {"empty text", "", false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GoogleSheetToCSV::ParseCSV(c.text, c.skipFirstLine), c.rows) << c.name;
}

TEST(SheetCsv, AnUnterminatedQuoteNamesItsLine) {
  for (const auto& [text, line] : {std::pair{"a,b\n1,\"open\n2,3\n", 2}, {"\"a\"\r\n\r\nx\"", 3}}) {
    try {
      GoogleSheetToCSV::ParseCSV(text, false);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << text;
    } catch (const CsvError& e) {
      EXPECT_EQ(std::string(e.what()), "unterminated quote in line " + std::to_string(line));
    }
  }
}

TEST(SheetCsv, TextThatCannotBeASheetIsRefusedNamingWhy) {
  // The texts with zero bytes are built with an explicit length, since a plain literal would end
  // at the first zero. HTML is recognised in either letter case and behind a byte order mark and
  // white space. For binary data the first unfitting byte is named: 0x03 after the letters PK.
  const std::pair<std::string, const char*> refused[] = {
      {"<!DOCTYPE html><html><head><title>Sign in</title>", "an HTML page, not CSV"},
      {"\xEF\xBB\xBF \n<HTML lang=en>", "an HTML page, not CSV"},
      {std::string("PK\x03\x04\x14\0\0\0", 8), "binary, not CSV (byte 0x03 in line 1)"},
      {std::string("a,b\n1,\0", 7), "binary, not CSV (byte 0x00 in line 2)"},
      {"a,b\r\n1,2\r\nCaf\xE9,3\n", "line 3 is not valid UTF-8 text (byte 0xE9)"},
      {"a\n\xC0\xAF", "line 2 is not valid UTF-8 text (byte 0xC0)"},    // an overlong "/"
      {"a\r\xED\xA0\x80", "line 2 is not valid UTF-8 text (byte 0xED)"}, // a surrogate
      {"caf\xC3", "line 1 is not valid UTF-8 text (byte 0xC3)"},          // cut short
  };
  for (const auto& [text, message] : refused) {
    try {
      GoogleSheetToCSV::CheckCsvText(text);
      ADD_FAILURE() << text;
    } catch (const CsvError& e) {
      // The expected words are only part of the message, hence a search and not a comparison.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  // Accepted are the empty text, tabs and other white space controls, and HTML tags that come
  // later than the start.
  for (const char* text : {"", "\xEF\xBB\xBFkey,\xE2\x82\xAC\tx\f\v\r\n<b>bold</b>,\xF0\x9F\x98\x80"})
    EXPECT_NO_THROW(GoogleSheetToCSV::CheckCsvText(text)) << text;
}

// One input byte can become two or three: 0xE9 turns into C3 A9 and 0x80 into E2 82 AC. Byte 0x81
// has no character in Windows-1252 and passes as the code point of the same number, C2 81.
TEST(SheetCsv, Windows1252TextBecomesUtf8) {
  EXPECT_EQ(GoogleSheetToCSV::FromWindows1252("Caf\xE9 \x80\x93\x9F \xFF\x81 plain"),
            "Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C\xC5\xB8 \xC3\xBF\xC2\x81 plain");
}

TEST(SheetCsv, QuietLossesAreOneWarningEach) {
  // In the first text the inch mark after 5 opens a quoted part that runs over the line end to the
  // mark after 2, so two lines merge into one row. In the second the skipped title has one cell,
  // so the width is one and the size column is lost.
  const struct {
    const char* text;
    bool skipFirstLine;
    CsvTable rows;
    const char* warning;
  } cases[] = {
      {"name,size\nTV,5\" screen\nRadio,2\"\n", false, {{"name", "size"}, {"TV", "5 screen\nRadio,2"}},
       "Sheet CSV: line 2: a double quote inside a cell that does not start with one"},
      {"My levels\nname,size\na,1\n", true, {{"name"}, {"a"}}, "Sheet CSV: the skipped first line has one cell"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps the count of one from including the warning before it.
    Engine::ScopedLogCapture capture;
    EXPECT_EQ(GoogleSheetToCSV::ParseCSV(c.text, c.skipFirstLine), c.rows) << c.text;
    const auto warnings = capture->Texts(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.text;
    EXPECT_TRUE(warnings[0].starts_with(c.warning)) << warnings[0];
  }
  // No warning is due here: the quotes start their cells or are doubled inside them, the cell cut
  // from "Title,," is empty, and the skipped line has three cells.
  Engine::ScopedLogCapture capture;
  GoogleSheetToCSV::ParseCSV("a,b\n\"x\",\"y\"\"z\"\nTitle,,\n", false);
  GoogleSheetToCSV::ParseCSV("Title,,\na,b,c\n", true);
  EXPECT_TRUE(capture->Texts(Engine::LogType::Warning).empty());
}

TEST(SheetCsv, QueryStringsBecomeMaps) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Copies the map to a list of pairs, so that the order is compared as well: gid stays before a,
  // as in the query.
  const auto decode = [](std::string_view query) {
    const auto map = GoogleSheetToCSV::DecodeQueryParameters(query);
    return Pairs(map.begin(), map.end());
  };
  // Values of a repeated key are joined with a comma, and a key without an equals sign gets an
  // empty value.
  EXPECT_EQ(decode("?gid=5&a=1&a=2&b"), (Pairs{{"gid", "5"}, {"a", "1,2"}, {"b", ""}}));
  // All leading question marks go, and a semicolon separates like an ampersand. A value keeps an
  // equals sign within it (a=b) but not one at its start (z==3 gives 3), and empty parts are
  // dropped.
  EXPECT_EQ(decode("??x=1;y=a=b&&z==3;="), (Pairs{{"x", "1"}, {"y", "a=b"}, {"z", "3"}}));
  EXPECT_EQ(decode("k=%20+"), (Pairs{{"k", "%20+"}})); // nothing is percent-decoded
  EXPECT_TRUE(decode("").empty());
  EXPECT_TRUE(decode("?").empty());
}

class SheetAddress : public ::testing::Test {
protected:
  // The export addresses must use this host and not the one in the pasted address. The setting's
  // final slash must not be doubled.
  void SetUp() override { VexaTest::InstallSettings({{"sheets.base_url", "https://sheets.test/"}}); }
};

TEST_F(SheetAddress, SheetAddressesBecomeExportAddresses) {
  const std::string exportOf = "https://sheets.test/spreadsheets/d/1Ab-_9/export?format=csv";
  // The sheet id is taken from the fragment or from the query, and the parameter is left out when
  // neither has one. A slash inside the query does not disturb finding the document id.
  const struct {
    const char* url;
    std::string expected;
  } cases[] = {
      {"https://docs.test/spreadsheets/d/1Ab-_9/edit#gid=12", exportOf + "&gid=12"},
      {"https://docs.test/spreadsheets/d/1Ab-_9/edit?usp=sharing#gid=12", exportOf + "&gid=12"},
      {"https://docs.test/spreadsheets/d/1Ab-_9/edit?gid=7", exportOf + "&gid=7"},
      {"https://docs.test/spreadsheets/d/1Ab-_9/edit", exportOf},
      {"https://docs.test/spreadsheets/d/1Ab-_9/", exportOf},
      {"https://docs.test/spreadsheets/d/1Ab-_9/edit?usp=a/b", exportOf},
  };
  for (const auto& c : cases) EXPECT_EQ(GoogleSheetToCSV::ParseGoogleSheetUrl(c.url), c.expected) << c.url;
  EXPECT_EQ(GoogleSheetToCSV::ParseGoogleSheetUrl("ID", ""),
            "https://sheets.test/spreadsheets/d/ID/export?format=csv");
}

TEST_F(SheetAddress, BadAddressesAndIdsAreArgumentErrors) {
  // An id counts only if a slash follows it in the path, so one that ends the address or meets a
  // fragment is not found. Two gid values are joined to "1,2" as in any query, and the comma then
  // fails the check of the sheet id's characters.
  const std::pair<const char*, const char*> cases[] = {
      {"https://docs.test/document/d/ID/edit", "has no document id"},
      {"https://docs.test/spreadsheets/d/ID", "has no document id"},
      {"https://docs.test/spreadsheets/d/ID#gid=1/2", "has no document id"},
      {"https://docs.test/spreadsheets/d//edit", "no document id"},
      {"https://docs.test/spreadsheets/d/a/b/edit", "document id \"a/b\" must be made of"},
      {"https://docs.test/spreadsheets/d/a%2F/edit", "document id \"a%2F\" must be made of"},
      {"https://docs.test/spreadsheets/d/ID/edit#gid=1&gid=2", "sheet id \"1,2\" must be made of"},
      {"https://docs.test/spreadsheets/d/ID/edit#gid=../x", "sheet id \"../x\" must be made of"},
  };
  for (const auto& [url, message] : cases) {
    try {
      GoogleSheetToCSV::ParseGoogleSheetUrl(url);
      ADD_FAILURE() << url;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << url << ": " << e.what();
    }
  }
}
