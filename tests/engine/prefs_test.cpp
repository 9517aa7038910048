// Stored preferences: typed reads with defaults, the same behaviour from the
// memory and SQLite stores, saving as one unit, and recovery from files that
// cannot be read.
#include "Engine/Core/Log.h"
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Text/Concat.h"
#include "support/FaultVfs.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void RawExec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The store files moved aside in the folder, without their -wal and -shm files.
std::vector<std::string> MovedAside(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    const auto tail = name.substr(name.size() - 4);
    if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && tail != "-wal" && tail != "-shm")
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string StorePath(const std::string& folder) {
  return (fs::path(folder) / SqlitePrefsStore::FileName).string();
}

// A store at `path` holding old=value, closed (no -wal or -shm left).
void SaveOld(const std::string& path) {
  auto store = SqlitePrefsStore::Open(path);
  store->SetString("old", "value");
  ASSERT_TRUE(store->Save());
}

// The folder's file names and contents (directories and FIFOs by kind).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    files[name] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "<not a file>";
  }
  return files;
}

// The message of the PrefsError `open` throws, empty when it throws none.
template <class F> std::string ThrownBy(F open) {
  try {
    open();
  } catch (const PrefsError& e) {
    return e.what();
  }
  return "";
}
} // namespace

// The facade's behaviour, the same over both stores.
class PlayerPrefsOver : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    if (GetParam()) PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(VexaTest::MakeTempDir("facade")));
    else PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
  }
  void TearDown() override { PlayerPrefs::Use(nullptr); }
};

TEST_P(PlayerPrefsOver, TypedReadsAndDefaults) {
  PlayerPrefs::SetInt("level", 7);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "Ada");
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume", -1), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name", "x"), "Ada");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

  // A key read as another type than it holds gives the caller's default.
  EXPECT_EQ(PlayerPrefs::GetFloat("level", -1.5f), -1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("level", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("name", 4), 4);

  PlayerPrefs::SetString("level", "now text"); // a key can change type
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("level"), "now text");

  PlayerPrefs::DeleteKey("name");
  PlayerPrefs::DeleteKey("never there");
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PlayerPrefs::Backend().Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsOver, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqlitePrefsStore, ValuesReachDiskOnlyOnSave) {
  const auto folder = VexaTest::MakeTempDir("save");
  {
    auto store = SqlitePrefsStore::OpenInFolder(folder);
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());
    store->SetInt("unsaved", 2);
    store->SetInt("kept", 3);
  }
  auto store = SqlitePrefsStore::OpenInFolder(folder);
  EXPECT_EQ(store->Find("unsaved"), nullptr);
  ASSERT_NE(store->Find("kept"), nullptr);
  EXPECT_EQ(std::get<std::int32_t>(*store->Find("kept")), 1);
}

// Every value survives a save and a reopen bit for bit, and keys or values
// that look like SQL are just text.
TEST(SqlitePrefsStore, ValuesRoundTripExactly) {
  const std::string nul("a\0b", 3);
  const std::vector<PrefEntry> cases = {
      {"", std::int32_t{5}},
      {"int.max", std::numeric_limits<std::int32_t>::max()},
      {"int.min", std::numeric_limits<std::int32_t>::min()},
      {"float.neg-zero", -0.0f},
      {"float.tiny", std::numeric_limits<float>::denorm_min()},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.inf", -std::numeric_limits<float>::infinity()},
      {"float.third", 1.0f / 3.0f},
      {"string.empty", std::string()},
      {"string.nul", nul},
      {"string.utf8", std::string("gr\xC3\xBC\xC3\x9F \xF0\x9F\x8E\xB2")},
      {"it's'); DROP TABLE prefs; --", std::string("x' OR '1'='1")},
      {nul, std::string(10000, 'z')},
  };
  const auto folder = VexaTest::MakeTempDir("roundtrip");
  {
    auto store = SqlitePrefsStore::OpenInFolder(folder);
    for (const auto& c : cases) {
      if (auto* i = std::get_if<std::int32_t>(&c.value)) store->SetInt(c.key, *i);
      else if (auto* f = std::get_if<float>(&c.value)) store->SetFloat(c.key, *f);
      else store->SetString(c.key, std::get<std::string>(c.value));
    }
    store->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store->Save());
  }
  auto store = SqlitePrefsStore::OpenInFolder(folder);
  for (const auto& c : cases) {
    const PrefValue* v = store->Find(c.key);
    ASSERT_NE(v, nullptr) << c.key;
    ASSERT_EQ(v->index(), c.value.index()) << c.key;
    if (auto* f = std::get_if<float>(v)) {
      EXPECT_EQ(std::signbit(*f), std::signbit(std::get<float>(c.value))) << c.key;
    }
    EXPECT_EQ(*v, c.value) << c.key;
  }
  const PrefValue* nan = store->Find("float.nan");
  ASSERT_TRUE(nan && std::holds_alternative<float>(*nan));
  EXPECT_TRUE(std::isnan(std::get<float>(*nan)));
  EXPECT_EQ(store->Entries().size(), cases.size() + 1);
  EXPECT_EQ(store->CheckIntegrity(), "ok");
}

// One save carries a delete-all, single deletions, a key deleted and set
// again, and new values; the reopened store shows exactly their outcome.
TEST(SqlitePrefsStore, SaveWritesDeletionsAndDeleteAll) {
  const auto folder = VexaTest::MakeTempDir("changes");
  {
    auto store = SqlitePrefsStore::OpenInFolder(folder);
    for (auto key : {"a", "b", "c"}) store->SetInt(key, 1);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("a");
    store->SetString("b", "again");
    store->DeleteKey("b");
    store->SetFloat("b", 2.5f);
    ASSERT_TRUE(store->Save());
  }
  {
    auto store = SqlitePrefsStore::OpenInFolder(folder);
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "b");
    EXPECT_EQ(entries[0].value, PrefValue(2.5f));
    EXPECT_EQ(entries[1].key, "c");
    store->DeleteAll();
    store->SetInt("d", 4);
    store->DeleteKey("c");
    ASSERT_TRUE(store->Save());
  }
  auto store = SqlitePrefsStore::OpenInFolder(folder);
  auto entries = store->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "d");
  EXPECT_EQ(PrefTypeName(TypeOf(entries[0].value)), std::string("int"));
}

// A save the disk refuses (here: a file-size limit) reports false with one
// error line and keeps the changes, so the next save writes them.
TEST(SqlitePrefsStore, FailedSaveKeepsChangesPending) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web's file system has no file-size limit to refuse the save";
#endif
  const auto folder = VexaTest::MakeTempDir("full");
  auto store = SqlitePrefsStore::OpenInFolder(folder);
  store->SetInt("small", 1);
  ASSERT_TRUE(store->Save());

  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limited = old;
  limited.rlim_cur = 256 * 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  store->SetString("big", std::string(1 << 20, 'x'));
  bool saved = true;
  {
    ScopedLogCapture capture;
    saved = store->Save();
    EXPECT_EQ(capture->Texts(LogType::Error).size(), 1u);
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);

  EXPECT_TRUE(store->Save());
  store.reset();
  store = SqlitePrefsStore::OpenInFolder(folder);
  ASSERT_NE(store->Find("big"), nullptr);
  EXPECT_EQ(std::get<std::string>(*store->Find("big")).size(), 1u << 20);
  EXPECT_EQ(store->CheckIntegrity(), "ok");
}

// Rows another program wrote with a type that does not match the value are
// reported one line each and skipped; the rest loads.
TEST(SqlitePrefsStore, RowsThatCannotBeReadAreSkipped) {
  const auto folder = VexaTest::MakeTempDir("rows");
  const auto path = StorePath(folder);
  {
    auto store = SqlitePrefsStore::Open(path);
    store->SetInt("good", 1);
    ASSERT_TRUE(store->Save());
  }
  RawExec(path, "INSERT INTO prefs VALUES ('text as int', 'int', 'seven');"
                "INSERT INTO prefs VALUES ('too big', 'int', 4294967296);"
                "INSERT INTO prefs VALUES ('odd type', 'long', 5);");
  ScopedLogCapture capture;
  auto store = SqlitePrefsStore::Open(path);
  EXPECT_EQ(capture->Texts(LogType::Warning).size(), 3u);
  EXPECT_TRUE(capture->Texts(LogType::Error).empty());
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->Entries()[0].key, "good");
}

struct UnreadableCase {
  const char* name;
  // Spoils the store at the path (which holds saved values).
  void (*spoil)(const std::string& path);
};

class UnreadableStore : public ::testing::TestWithParam<UnreadableCase> {};

// Whatever makes the file unreadable: one error line, the file kept beside
// under a new name, and an empty store that works.
TEST_P(UnreadableStore, IsMovedAsideAndStartsEmpty) {
  const auto folder = VexaTest::MakeTempDir("unreadable");
  const auto path = StorePath(folder);
  {
    auto store = SqlitePrefsStore::Open(path);
    store->SetString("old", "value");
    ASSERT_TRUE(store->Save());
  }
  GetParam().spoil(path);
  const bool wasDirectory = fs::is_directory(path);
  const std::string spoiled = wasDirectory ? "" : ReadFile(path);

  std::unique_ptr<SqlitePrefsStore> store;
  {
    ScopedLogCapture capture;
    store = SqlitePrefsStore::Open(path);
    const auto errors = capture->Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("moved aside"), std::string::npos) << errors[0];
  }
  EXPECT_TRUE(store->Entries().empty());
  const auto aside = MovedAside(folder);
  ASSERT_EQ(aside.size(), 1u);
  if (!wasDirectory) {
    EXPECT_TRUE(ReadFile((fs::path(folder) / aside[0]).string()) == spoiled);
  }

  store->SetInt("fresh", 1);
  ASSERT_TRUE(store->Save());
  store.reset();
  ScopedLogCapture quiet;
  store = SqlitePrefsStore::Open(path);
  EXPECT_TRUE(quiet->Lines().empty());
  EXPECT_EQ(store->Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableStore,
    ::testing::Values(
        UnreadableCase{"Garbage", [](const std::string& p) { WriteFile(p, std::string(8192, '\x5a')); }},
        UnreadableCase{"Truncated",
                       [](const std::string& p) {
                         auto bytes = ReadFile(p);
                         WriteFile(p, bytes.substr(0, 100) + std::string(4000, '\0'));
                       }},
        UnreadableCase{"WrongTable",
                       [](const std::string& p) {
                         RawExec(p, "DROP TABLE prefs; CREATE TABLE prefs (x);");
                       }},
        UnreadableCase{"NewerFormat", [](const std::string& p) { RawExec(p, "PRAGMA user_version=9;"); }},
        // Files of another program, in the rollback-journal mode: checked
        // read-only, so they go aside byte for byte as found.
        UnreadableCase{"ForeignTables",
                       [](const std::string& p) {
                         fs::remove(p);
                         RawExec(p, "CREATE TABLE scores (name, points); INSERT INTO scores VALUES ('a', 1);");
                       }},
        UnreadableCase{"ForeignVersion",
                       [](const std::string& p) {
                         fs::remove(p);
                         RawExec(p, "CREATE TABLE prefs (key, type, value); PRAGMA user_version=4;");
                       }},
        UnreadableCase{"ForeignPrefsSchema", [](const std::string& p) {
                         fs::remove(p);
                         RawExec(p, "CREATE TABLE prefs (name TEXT, data BLOB); PRAGMA user_version=1;");
                       }}),
    [](const auto& info) { return info.param.name; });

// A store killed with its WAL still holding a committed change, whose main
// file is then damaged: the WAL goes aside with the main file, unchanged (not
// checkpointed into it, not deleted), and nothing of it shows up in the fresh store.
TEST(SqlitePrefsStore, StaleWalMovesAsideWithTheFile) {
  const auto folder = VexaTest::MakeTempDir("stalewal");
  const auto path = StorePath(folder);
  {
    auto store = SqlitePrefsStore::Open(path);
    for (int i = 0; i < 50; ++i) store->SetString("old" + std::to_string(i), std::string(200, 'o'));
    ASSERT_TRUE(store->Save());
  } // closing folds the WAL into the main file
  std::string wal, shm;
  {
    auto store = SqlitePrefsStore::Open(path);
    store->SetString("old7", "changed");
    ASSERT_TRUE(store->Save());
    wal = ReadFile(path + "-wal"); // as a killed process leaves it
    shm = ReadFile(path + "-shm");
  }
  ASSERT_GT(wal.size(), 32u);
  WriteFile(path, std::string(fs::file_size(path), '\x13'));
  WriteFile(path + "-wal", wal);
  WriteFile(path + "-shm", shm);

  ScopedLogCapture capture;
  auto store = SqlitePrefsStore::Open(path);
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 1u);
  EXPECT_TRUE(store->Entries().empty());
  const auto aside = MovedAside(folder);
  ASSERT_EQ(aside.size(), 1u);
  const auto asideWal = (fs::path(folder) / (aside[0] + "-wal")).string();
  EXPECT_TRUE(ReadFile(asideWal) == wal) << "the WAL must move aside unchanged";
  // SQLite rebuilds the -shm index from the WAL when it reads; it moves along.
  EXPECT_TRUE(fs::exists(fs::path(folder) / (aside[0] + "-shm")));
  store->SetInt("fresh", 1);
  ASSERT_TRUE(store->Save());
  store.reset();
  store = SqlitePrefsStore::Open(path);
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->CheckIntegrity(), "ok");
}

TEST(SqlitePrefsStore, EachMoveAsideGetsItsOwnName) {
  const auto folder = VexaTest::MakeTempDir("twice");
  const auto path = StorePath(folder);
  ScopedLogCapture capture;
  for (int i = 0; i < 2; ++i) {
    WriteFile(path, "not a database at all, not even close to one........................................");
    SqlitePrefsStore::Open(path);
  }
  EXPECT_EQ(MovedAside(folder).size(), 2u);
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 2u);
}

// Opened read-only the file never changes: a missing one is not created, an
// unreadable one stays where it is (an error instead), a saved one reads back
// and refuses saves.
TEST(SqlitePrefsStore, ReadOnlyOpeningChangesNothing) {
  const auto folder = VexaTest::MakeTempDir("readonly");
  const auto path = StorePath(folder);
  EXPECT_TRUE(SqlitePrefsStore::OpenReadOnly(path)->Entries().empty());
  EXPECT_FALSE(fs::exists(path));

  {
    auto store = SqlitePrefsStore::Open(path);
    store->SetInt("kept", 3);
    ASSERT_TRUE(store->Save());
  }
  const std::string saved = ReadFile(path);
  {
    auto store = SqlitePrefsStore::OpenReadOnly(path);
    ASSERT_EQ(store->Entries().size(), 1u);
    store->SetInt("kept", 4);
    ScopedLogCapture capture;
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(capture->Texts(LogType::Error).size(), 1u);
  }
  EXPECT_TRUE(ReadFile(path) == saved);

  WriteFile(path, std::string(8192, '\x5a'));
  ScopedLogCapture capture;
  try {
    SqlitePrefsStore::OpenReadOnly(path);
    ADD_FAILURE() << "an unreadable file must throw";
  } catch (const PrefsError& e) {
    EXPECT_NE(std::string(e.what()).find("left as it is"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(ReadFile(path) == std::string(8192, '\x5a'));
  EXPECT_TRUE(MovedAside(folder).empty());
}

struct InPlaceCase {
  const char* name;
  void (*spoil)(const std::string& path); // the path holds old=value
  const char* expected;                   // in the one error line
  bool readable = false;                  // reading it still works
};

class StoreLeftInPlace : public ::testing::TestWithParam<InPlaceCase> {};

// What is not a damaged store is never moved aside: a FIFO, a directory or a
// device in the place of the file or of its -wal, -shm or journal, and a file
// SQLite grants only reading (a newer write format in its header), throw one
// error naming the cause, at once (a FIFO does not block), both for the game
// and for reading (which still reads the read-only file), and the folder
// stays as it was.
TEST_P(StoreLeftInPlace, ThrowsAndChangesNothing) {
#ifdef __EMSCRIPTEN__
  if (std::string(GetParam().name).rfind("Fifo", 0) == 0) GTEST_SKIP() << "the web's file system has no FIFOs";
#endif
  const auto folder = VexaTest::MakeTempDir("inplace");
  const auto path = StorePath(folder);
  SaveOld(path);
  GetParam().spoil(path);
  const auto before = Snapshot(folder);
  for (bool readOnly : {false, true}) {
    if (readOnly && GetParam().readable) {
      EXPECT_EQ(SqlitePrefsStore::OpenReadOnly(path)->Entries().size(), 1u);
      EXPECT_TRUE(Snapshot(folder) == before);
      continue;
    }
    const std::string message = ThrownBy([&] {
      if (readOnly) SqlitePrefsStore::OpenReadOnly(path);
      else SqlitePrefsStore::Open(path);
    });
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << readOnly << ": " << message;
    EXPECT_NE(message.find("left as it is"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_TRUE(Snapshot(folder) == before) << "readOnly " << readOnly;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreLeftInPlace,
    ::testing::Values(
        InPlaceCase{"FifoStore", [](const std::string& p) { fs::remove(p); mkfifo(p.c_str(), 0600); },
                    "is a FIFO, not a file"},
        InPlaceCase{"DirectoryStore", [](const std::string& p) { fs::remove(p); fs::create_directory(p); },
                    "is a directory, not a file"},
        InPlaceCase{"DirectoryWal", [](const std::string& p) { fs::create_directory(p + "-wal"); },
                    "-wal\" is a directory"},
        InPlaceCase{"FifoShm", [](const std::string& p) { mkfifo((p + "-shm").c_str(), 0600); },
                    "-shm\" is a FIFO"},
        InPlaceCase{"DeviceJournal", [](const std::string& p) { fs::create_symlink("/dev/null", p + "-journal"); },
                    "-journal\" is a device"},
        InPlaceCase{"WriteFormatThree",
                    [](const std::string& p) {
                      // The header's write version (byte 18) above what SQLite writes.
                      std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
                      file.seekp(18);
                      file.put('\x03').put('\x01');
                    },
                    "read-only only", true}),
    [](const auto& info) { return info.param.name; });

// A disk with too little room for the WAL index (-shm), as a nearly full
// one: the store is left where it is with one error, and reads back whole
// once the disk is well.
TEST(SqlitePrefsStore, OpeningOnAFailingDiskLeavesTheStore) {
  const auto folder = VexaTest::MakeTempDir("shmfull");
  const auto path = StorePath(folder);
  SaveOld(path);
  const auto before = Snapshot(folder);
  {
    VexaTest::FaultVfs vfs;
    vfs.FailShm(true);
    EXPECT_NE(ThrownBy([&] { SqlitePrefsStore::Open(path); }).find("left as it is"), std::string::npos);
  }
  EXPECT_TRUE(MovedAside(folder).empty());
  EXPECT_TRUE(Snapshot(folder).at(SqlitePrefsStore::FileName) == before.at(SqlitePrefsStore::FileName));
  auto store = SqlitePrefsStore::Open(path);
  ASSERT_NE(store->Find("old"), nullptr);
  EXPECT_EQ(std::get<std::string>(*store->Find("old")), "value");
}

// A save whose Nth write fails, for every N the save makes: false, and the
// store then holds nothing of it (never moved aside); the changes stay
// pending and the next save writes them all.
TEST(SqlitePrefsStore, SaveFailingAtAnyWriteIsAllOrNothing) {
  for (int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    for (int n = 1;; ++n) {
      const auto folder = VexaTest::MakeTempDir("nthwrite");
      const auto path = StorePath(folder);
      SaveOld(path);
      bool saved = false;
      {
        VexaTest::FaultVfs vfs;
        auto store = SqlitePrefsStore::Open(path);
        for (int i = 0; i < 12; ++i) // Concat: GCC 12 -Wrestrict false positive with +
          store->SetString(Engine::Concat({"k", std::to_string(i)}), std::string(1500, 'a' + i));
        store->DeleteKey("old");
        const int start = vfs.Writes();
        vfs.FailWritesFrom(n, code);
        ScopedLogCapture capture;
        saved = store->Save();
        vfs.FailWritesFrom(0, code);
        if (saved) {
          EXPECT_LT(vfs.Writes() - start, n) << "a save that hit the fault cannot succeed";
        } else {
          EXPECT_EQ(capture->Texts(LogType::Error).size(), 1u);
          auto onDisk = SqlitePrefsStore::OpenReadOnly(path);
          EXPECT_EQ(onDisk->Entries().size(), 1u) << "a failed save stored part of itself, write " << n;
          EXPECT_NE(onDisk->Find("old"), nullptr);
          // The pending changes are still there for a retry (without the store's
          // connection being reopened).
          EXPECT_TRUE(store->Save()) << "write " << n;
        }
      }
      auto store = SqlitePrefsStore::Open(path);
      EXPECT_EQ(store->CheckIntegrity(), "ok");
      EXPECT_TRUE(MovedAside(folder).empty());
      EXPECT_EQ(store->Find("old"), nullptr) << "write " << n;
      EXPECT_EQ(store->Entries().size(), 12u) << "write " << n;
      if (saved) break; // N beyond the save's last write
    }
  }
}

// A first run killed in the middle of a transaction leaves a hot journal:
// reading recovers it on a copy (the state before that transaction) and
// leaves the file and the journal as they were, with no -wal or -shm; the
// game's opening then rolls it back and goes on with the same values.
TEST(SqlitePrefsStore, HotJournalIsReadWithoutWriting) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web has no second process to leave the journal";
#endif
  const auto folder = VexaTest::MakeTempDir("hot");
  const auto path = StorePath(folder);
  RawExec(path, "PRAGMA journal_mode=DELETE; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,"
                " value) WITHOUT ROWID; PRAGMA user_version=1; INSERT INTO prefs VALUES ('old', 'string', 'value');");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE prefs SET value = 'torn';"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                     " INSERT INTO prefs SELECT 'k' || i, 'string', hex(randomblob(200)) FROM n;",
                 nullptr, nullptr, nullptr);
    _exit(0); // dies inside the transaction, its changes spilled into the file
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(fs::exists(path + "-journal"));
  const auto before = Snapshot(folder);

  auto snapshot = SqlitePrefsStore::OpenReadOnly(path);
  ASSERT_EQ(snapshot->Entries().size(), 1u);
  EXPECT_EQ(std::get<std::string>(snapshot->Entries()[0].value), "value");
  EXPECT_TRUE(Snapshot(folder) == before) << "reading must not write, nor leave -wal/-shm";

  ScopedLogCapture capture;
  auto store = SqlitePrefsStore::Open(path);
  EXPECT_TRUE(capture->Texts(LogType::Error).empty());
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(std::get<std::string>(store->Entries()[0].value), "value");
  EXPECT_TRUE(MovedAside(folder).empty());
}

// Reading a closed store, and one whose writer was killed with its WAL
// holding saves (with and without the -shm index): the values saved, and no
// file appears or changes.
TEST(SqlitePrefsStore, ReadingLeavesNoWalOrShmBehind) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web has no second process to leave the journal";
#endif
  const auto folder = VexaTest::MakeTempDir("nowal");
  const auto path = StorePath(folder);
  SaveOld(path);
  auto before = Snapshot(folder);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(SqlitePrefsStore::OpenReadOnly(path)->Entries().size(), 1u);
  EXPECT_TRUE(Snapshot(folder) == before);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqlitePrefsStore::Open(path);
    store->SetString("late", "in the WAL");
    _exit(store->Save() ? 0 : 1); // no close: the save stays in the WAL
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  for (bool withShm : {true, false}) {
    if (!withShm) fs::remove(path + "-shm");
    before = Snapshot(folder);
    auto snapshot = SqlitePrefsStore::OpenReadOnly(path);
    ASSERT_NE(snapshot->Find("late"), nullptr) << withShm;
    EXPECT_EQ(snapshot->Entries().size(), 2u);
    EXPECT_EQ(Snapshot(folder).size(), before.size()) << "with -shm " << withShm;
    EXPECT_TRUE(Snapshot(folder).at(SqlitePrefsStore::FileName) == before.at(SqlitePrefsStore::FileName));
  }
}
