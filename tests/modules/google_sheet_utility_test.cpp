// Filling an asset's list from sheet rows: the header matching, the
// conversions per field type, the columns a sheet cannot fill, the refusals
// that keep the old list, and the change count.
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Modules/GoogleSheetUtility.h"

#include <gtest/gtest.h>

using Engine::FieldList;

namespace {
// Imports small tables into a config object and checks which records come out. An import has two
// stages: BuildList matches headers to described fields, converts the cells and throws
// SheetImportError on bad input, then StoreList puts the finished list into the asset. Because
// nothing is stored before the build succeeds, a refused sheet leaves the old records alone. The
// record types here describe their own fields, and their defaults are chosen so that a converted
// cell, a blank one and an untouched field can be told apart.
enum class Level { Easy, Hard };
} // namespace
// The names that cells of this type are matched with. A specialization cannot stand inside the
// unnamed namespace, which is why that is closed before it and opened again after.
template <> struct Engine::EnumMembers<Level> {
  static constexpr EnumMember<Level> list[] = {{Level::Easy, "Easy"}, {Level::Hard, "Hard"}};
};

namespace {
struct Mission {
  std::string title;
  float maxSpeed = 1.5f;
  // Not zero, so an empty cell, which imports as 0, differs from a field the sheet never touched.
  int count = 7;
  std::int64_t reward = 9;
  bool enabled = false;
  // Not the first member, so a kept default cannot be mistaken for a zero value.
  Level level = Level::Hard;
  // A list is a type that a sheet cannot fill; it shows what happens to such a column.
  std::vector<int> tags{1};

  // Headers are matched with these names, not with the C++ members. Their order is also the order
  // in which a refusal lists the fields, where tags is left out.
  static void DescribeFields(FieldList<Mission>& f) {
    f.Add("title", &Mission::title);
    f.Add("maxSpeed", &Mission::maxSpeed);
    f.Add("count", &Mission::count);
    f.Add("reward", &Mission::reward);
    f.Add("enabled", &Mission::enabled);
    f.Add("level", &Mission::level);
    f.Add("tags", &Mission::tags);
  }
};

struct MissionConfig {
  // Stands before the lists, so finding the first list means passing over a field of another type.
  int version = 3;
  std::vector<Mission> missions;
  std::vector<Mission> spare;
  std::vector<std::shared_ptr<Mission>> shared;
  std::vector<std::shared_ptr<Mission>> stored; // behind a getter and a setter
  int storeCount = 0;

  static void DescribeFields(FieldList<MissionConfig>& f) {
    f.Add("version", &MissionConfig::version);
    f.Add("missions", &MissionConfig::missions);
    f.Add("spare", &MissionConfig::spare);
    f.Add("shared", &MissionConfig::shared);
    // The getter returns a copy of the list, so a new list can get in only through the setter,
    // which counts its calls.
    f.Add(
        "stored", [](const MissionConfig& c) { return c.stored; },
        [](MissionConfig& c, std::vector<std::shared_ptr<Mission>> items) {
          c.stored = std::move(items);
          ++c.storeCount;
        });
  }
};

class SheetImport : public ::testing::Test {
protected:
  void SetUp() override {
    // The old record differs from the defaults in title, level and tags, so a test can see whether
    // it was kept, replaced or carried over.
    Mission& old = config->missions.emplace_back();
    old.title = "old";
    old.level = Level::Easy;
    old.tags = {4, 5};
    // The asset is marked dirty only in the editor, and most checks of that mark need it to be
    // possible.
    Engine::Application::SetEditor(true);
  }
  void TearDown() override { Engine::Application::Reset(); }

  // The rows imported into the first list and stored.
  void ImportAndStore(_VexaModules::CsvTable rows) {
    auto import = GoogleSheetUtility::BuildList(asset, *GoogleSheetUtility::FindListField(asset), std::move(rows));
    GoogleSheetUtility::StoreList(asset, import);
  }
  // Only builds and never stores. An empty result means that the rows were accepted.
  std::string ErrorOf(_VexaModules::CsvTable rows) {
    try {
      GoogleSheetUtility::BuildList(asset, *GoogleSheetUtility::FindListField(asset), std::move(rows));
    } catch (const SheetImportError& e) {
      return e.what();
    }
    return "";
  }

  // Must be declared before asset, whose initializer uses it. Test and asset share the object, so
  // the tests read the imported records directly from here.
  std::shared_ptr<MissionConfig> config = std::make_shared<MissionConfig>();
  SheetAsset asset{config, "MissionConfig"};
};

TEST_F(SheetImport, HeadersMatchFieldsAndCellsConvertByType) {
  Engine::ScopedLogCapture capture;
  // A header loses its bracketed part, its spaces and its capitals: "Max Speed (m/s)" becomes
  // maxspeed and meets the field maxSpeed. A decimal comma is read like a point, so "2,5" is 2.5,
  // and the first reward is too large for 32 bits.
  ImportAndStore({{"Title", "Max Speed (m/s)", "COUNT", "reward", "en abled", "level", "nothing", "Tags"},
                  {"first", "2,5", "", "12345678901", "FALSE", "Easy", "x", "[9]"},
                  {"", "", "-3", "", "", " ", "y", "[8]"},
                  {"third", "1e3", "+4", "0", "no", "Hard", "z", ""}});
  ASSERT_EQ(config->missions.size(), 3u);
  const Mission& a = config->missions[0];
  const Mission& b = config->missions[1];
  const Mission& c = config->missions[2];
  EXPECT_EQ(a.title, "first");
  EXPECT_FLOAT_EQ(a.maxSpeed, 2.5f);
  // An empty number cell gives 0 and not the default 7, unlike the blank enumeration cell below.
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(a.reward, 12345678901);
  EXPECT_TRUE(a.enabled); // any text but an empty cell is true
  EXPECT_EQ(a.level, Level::Easy);
  EXPECT_EQ(b.title, "");
  EXPECT_FLOAT_EQ(b.maxSpeed, 0);
  EXPECT_EQ(b.count, -3);
  EXPECT_FALSE(b.enabled);
  EXPECT_EQ(b.level, Level::Hard); // a blank cell keeps the default
  EXPECT_FLOAT_EQ(c.maxSpeed, 1000);
  EXPECT_EQ(c.count, 4);
  // The list column keeps each record's value at its index; a new index gets the default.
  EXPECT_EQ(a.tags, (std::vector<int>{4, 5}));
  EXPECT_EQ(b.tags, (std::vector<int>{1}));
  EXPECT_EQ(config->version, 3);
  EXPECT_TRUE(asset.IsDirty());

  const auto warnings = capture->Texts(Engine::LogType::Warning);
  // An ASSERT, because the lines below index the list. The unknown column "nothing" and the "no"
  // in the last row add no warning of their own.
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  EXPECT_EQ(warnings[0], "Sheet import: column \"Tags\" names the field tags of type other, which a sheet "
                         "cannot fill; the records keep their values");
  EXPECT_EQ(warnings[1], "Sheet import: row 2, column \"en abled\" reads \"FALSE\", which imports as true "
                         "(only an empty cell is false)");
  // The first record changed and two were added, which makes 3.
  EXPECT_TRUE(capture->Contains("MissionConfig Change Count: 3"));
}

TEST_F(SheetImport, CellsThatDoNotReadEndTheImportAndKeepTheList) {
  // Row numbers include the header as row 1, so the second data row is row 3. The value 3000000000
  // is whole but exceeds a 32-bit int. A header made of white space alone counts as empty, and a
  // header that names only tags is refused because no column could be filled.
  const std::pair<_VexaModules::CsvTable, const char*> cases[] = {
      {{{"maxSpeed"}, {"fast"}}, "row 2, column \"maxSpeed\": \"fast\" is not a number"},
      {{{"count"}, {"1"}, {"1.5"}}, "row 3, column \"count\": \"1.5\" is not a whole number in range"},
      {{{"count"}, {"3000000000"}}, "is not a whole number in range"},
      {{{"level"}, {"Medium"}}, "\"Medium\" is not a member of the field's enumeration"},
      {{{"title", "count"}, {"a", "1"}, {"b"}}, "row 3 has 1 cells, the header has 2"},
      {{}, "the sheet is empty: there is no header row naming the fields of missions"},
      {{{""}}, "the sheet is empty"},
      {{{" ", "\xC2\xA0"}, {"x", "y"}}, "the sheet is empty"},
      {{{"<!DOCTYPE html>"}, {"<html>"}},
       "no header cell names a field of missions (the header reads \"<!DOCTYPE html>\"; the fields are title, "
       "maxSpeed, count, reward, enabled, level)"},
      {{{"tags", "notes"}, {"[1]", "x"}}, "no header cell names a field of missions"},
  };
  Engine::ScopedLogCapture capture;
  for (const auto& [rows, message] : cases) {
    const std::string error = ErrorOf(rows);
    EXPECT_NE(error.find(message), std::string::npos) << message << ": " << error;
  }
  // The errors come from building, before anything is stored, so the old record is still there and
  // the asset is not dirty.
  ASSERT_EQ(config->missions.size(), 1u);
  EXPECT_EQ(config->missions[0].title, "old");
  EXPECT_FALSE(asset.IsDirty());
}

TEST_F(SheetImport, HeaderCellsMatchWithoutByteOrderMarkAndUnicodeSpace) {
  // Spaces are removed inside a header as well as at its ends. Some literals are split after an
  // escape because a following hex digit, such as the c of count, would be read as part of it.
  const std::pair<const char*, const char*> keys[] = {
      {"\xEF\xBB\xBFTitle", "title"},
      {"Max Speed (m/s)\xC2\xA0", "maxspeed"},
      {"\xE3\x80\x80" "count\t\xE2\x80\xAF", "count"},
      {"re\xE2\x80\x8A" "ward", "reward"},
      {"\xC3\x9C" "nit", "\xC3\x9C" "nit"}, // only ASCII letters are lower-cased
      {"\xE2\x80" "A", "\xE2\x80" "a"},     // a cut sequence is no space
  };
  for (const auto& [header, key] : keys) EXPECT_EQ(GoogleSheetUtility::HeaderKey(header), key) << header;
  Engine::ScopedLogCapture capture;
  // The same cleaning has to work in a whole import, where the mark stands before the first header
  // cell.
  ImportAndStore({{"\xEF\xBB\xBFtitle", "count\xC2\xA0"}, {"a", "2"}});
  EXPECT_EQ(config->missions.at(0).title, "a");
  EXPECT_EQ(config->missions.at(0).count, 2);
}

TEST_F(SheetImport, ListsOfSharedRecordsImportLikeListsOfRecords) {
  config->shared.push_back(nullptr); // a null record reads as a default one
  config->stored.push_back(std::make_shared<Mission>());
  Engine::ScopedLogCapture capture;
  for (const char* name : {"shared", "stored"}) {
    const auto* field = GoogleSheetUtility::FindListField(asset, name);
    ASSERT_NE(field, nullptr) << name;
    auto import = GoogleSheetUtility::BuildList(asset, *field, {{"title", "count"}, {"a", "1"}, {"b", "2"}});
    // One old record, equal to a default one, is compared with two new ones: the first differs and
    // the second is added.
    EXPECT_EQ(import.changeCount, 2) << name;
    GoogleSheetUtility::StoreList(asset, import);
  }
  for (const auto* list : {&config->shared, &config->stored}) {
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0)->title, "a");
    EXPECT_EQ(list->at(1)->count, 2);
  }
  EXPECT_EQ(config->storeCount, 1); // the property's setter took the new list once
}

TEST_F(SheetImport, ListFieldsAreFoundFirstOrByName) {
  // Without a name the first list in the described order is taken, here after passing over
  // version.
  EXPECT_EQ(GoogleSheetUtility::FindListField(asset)->name, "missions");
  EXPECT_EQ(GoogleSheetUtility::FindListField(asset, "spare")->name, "spare");
  // A field that exists but is no list gives null, just like a type without any list below.
  EXPECT_EQ(GoogleSheetUtility::FindListField(asset, "version"), nullptr);
  struct Plain {
    int a = 0;
    static void DescribeFields(FieldList<Plain>& f) { f.Add("a", &Plain::a); }
  };
  EXPECT_EQ(GoogleSheetUtility::FindListField(SheetAsset(std::make_shared<Plain>(), "Plain")), nullptr);
}

// The new list is stored all the same; only the dirty mark depends on the editor.
TEST_F(SheetImport, OutsideTheEditorTheAssetIsNotMarkedDirty) {
  Engine::Application::SetEditor(false);
  Engine::ScopedLogCapture capture;
  ImportAndStore({{"title"}, {"x"}});
  EXPECT_EQ(config->missions.at(0).title, "x");
  EXPECT_FALSE(asset.IsDirty());
}

TEST(SheetChangeCount, CountsDifferingAndMissingRecords) {
  // Builds records that differ only in their titles, so each counted change comes from a title or
  // from a missing record.
  const auto list = [](std::vector<std::string> titles) {
    std::vector<Mission> missions;
    for (auto& t : titles) missions.emplace_back().title = t;
    return missions;
  };
  // Records are compared by position, without looking for moved ones. For x, y against y, the
  // first pair differs and the second has no partner, which makes 2.
  const struct {
    std::vector<std::string> a, b;
    int expected;
  } cases[] = {
      {{"x", "y", "z"}, {"x", "y", "z", "u", "v"}, 2},
      {{"x", "y", "z"}, {"x", "Y", "z"}, 1},
      {{"x", "y"}, {"y"}, 2},
      {{}, {}, 0},
  };
  for (const auto& c : cases) {
    auto a = list(c.a), b = list(c.b);
    Engine::RecordListOf<Mission> la(a), lb(b);
    EXPECT_EQ(GoogleSheetUtility::CalculateChange(&la, &lb), c.expected);
  }
  auto four = list({"a", "b", "c", "d"});
  Engine::RecordListOf<Mission> l4(four);
  // A null list counts as an empty one, so all four records are changes whichever side they are
  // on.
  EXPECT_EQ(GoogleSheetUtility::CalculateChange(nullptr, &l4), 4);
  EXPECT_EQ(GoogleSheetUtility::CalculateChange(&l4, nullptr), 4);
  EXPECT_EQ(GoogleSheetUtility::CalculateChange(nullptr, nullptr), 0);
}

} // namespace
