// Stored preferences: in-memory set and get through the static calls, a
// SQLite save (WAL, synchronous=FULL) of N changed keys in a file under /tmp,
// and the limit: the same transaction straight through SQLite, keys in order
// (the saves alone are timed).
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Engine;

// Times preferences at three depths: static calls on a memory store, saves through
// SqlitePrefsStore, and bare SQLite upserts. Both disk cases create their own temporary folder,
// write a new value to every key in each iteration, and delete the folder at the end. The bare
// case runs only with 10000 keys, so it compares with the largest run of the store's save.
static void BM_PrefsSetGet(benchmark::State& state) {
  PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
  // Sixty characters exceed the usual small-string buffer, so each copy of this text needs heap
  // memory.
  const std::string text(60, 's');
  std::int32_t n = 0;
  for (auto _ : state) {
    PlayerPrefs::SetInt("bench.level", ++n);
    PlayerPrefs::SetString("bench.name", text);
    benchmark::DoNotOptimize(PlayerPrefs::GetInt("bench.level", 0));
    benchmark::DoNotOptimize(PlayerPrefs::GetString("bench.name", ""));
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_PrefsSetGet);

static void BM_PrefsSave(benchmark::State& state) {
  char folder[] = "/tmp/vexa-prefs-bench-XXXXXX";
  // mkdtemp replaces the X characters in place, which is why the path is a writable array.
  if (!mkdtemp(folder)) {
    state.SkipWithError("cannot create a folder in /tmp");
    return;
  }
  {
    auto store = SqlitePrefsStore::OpenInFolder(folder);
    const int keys = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < keys; ++i) names.push_back("bench.key." + std::to_string(i));
    std::int32_t n = 0;
    for (auto _ : state) {
      ++n;
      state.PauseTiming(); // the save alone is measured
      // The number is new in each iteration, so no key keeps its previous value and the save has
      // all of them to write.
      for (const auto& name : names) store->SetInt(name, n);
      state.ResumeTiming();
      if (!store->Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * keys);
  }
  // The block above has ended, so the store is destroyed before its folder goes.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSave)->Arg(100)->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_RawSqliteSave(benchmark::State& state) {
  char folder[] = "/tmp/vexa-prefs-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("cannot create a folder in /tmp");
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open((std::string(folder) + "/raw.sqlite3").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
               " type TEXT NOT NULL, value) WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &upsert, nullptr);
  const int keys = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) names.push_back("bench.key." + std::to_string(i));
  // Text order, so "bench.key.10" comes before "bench.key.2". This is the primary-key order in
  // which a WITHOUT ROWID table keeps its rows.
  std::sort(names.begin(), names.end());
  int n = 0;
  for (auto _ : state) {
    ++n;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& name : names) {
      // SQLITE_STATIC makes SQLite use the bytes without copying them, so the names must stay
      // unchanged while they are bound.
      sqlite3_bind_text(upsert, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
      sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int(upsert, 3, n);
      if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("insert failed");
      // A stepped statement must be reset before new values can be bound to it.
      sqlite3_reset(upsert);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * keys);
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RawSqliteSave)->Arg(10000)->Unit(benchmark::kMillisecond);
