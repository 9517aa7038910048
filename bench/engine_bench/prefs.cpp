// Stored preferences: in-memory set and get through the static calls, and a
// SQLite save (WAL, synchronous=FULL) of N changed keys in a file under /tmp.
#include "Engine/Prefs/MemoryPrefsStore.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Engine;

static void BM_PrefsSetGet(benchmark::State& state) {
  PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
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
      for (const auto& name : names) store->SetInt(name, n);
      if (!store->Save()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * keys);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PrefsSave)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
