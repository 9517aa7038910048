// Validation, registration and the weighted once-per-installation draw of the
// A/B tests, and the variant lookup.
#include "Services/ABTest/AnalyticABTestModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Text/NumberText.h"

#include <algorithm>
#include <cstdint>

namespace Vexa {

namespace {
bool IsBlank(std::string_view text) { return Engine::NumberText::TrimAsciiSpace(text).empty(); }

void Error(std::string_view message) { Engine::Log::Error("AB " + std::string(message)); }
} // namespace

AnalyticABTestModule::AnalyticABTestModule(std::shared_ptr<IDataService> dataService)
    : AnalyticABTestModule(std::move(dataService), Engine::SeededRandom::FromEntropy()) {}

AnalyticABTestModule::AnalyticABTestModule(std::shared_ptr<IDataService> dataService, Engine::SeededRandom random)
    : m_Data(std::move(dataService)), m_Random(random) {}

// A failed check clears ok and the later ones still run, so one call can report several problems.
// An empty weight list, a negative weight or a zero sum returns false directly. A pass guarantees
// what SetUpTest relies on: at least one name, one weight per name, a positive sum and a forced
// index inside the list.
bool AnalyticABTestModule::Validate(const ABTestConfig& config) const {
  const std::string& key = config.KeyName;
  bool ok = true;
  if (IsBlank(key)) {
    Error("Key name is empty");
    ok = false;
  }
  // The first registration of a key wins: a second SetUpTest with the same key stops here and
  // leaves the registered configuration and the stored variant as they were.
  if (m_Configs.contains(key)) {
    Error("Duplicate key name");
    ok = false;
  }
  const auto& names = config.ListEventsAB;
  for (auto name = names.begin(); name != names.end(); ++name) {
    if (IsBlank(*name)) {
      Error("event name is empty:" + key);
      ok = false;
    }
    // Only the names before this one are searched, so a repeat is reported at its later position:
    // in A, B, A the third entry finds the first, while the first two find nothing.
    if (std::find(names.begin(), name, *name) != name) {
      Error("Duplicate event name:" + key);
      ok = false;
    }
  }
  const auto& ratio = config.ListRandomRatio;
  if (names.size() != ratio.size()) {
    Error("Event array and ratio array are not same size:" + key);
    ok = false;
  }
  if (config.IsForceValue && (config.ForceValue < 0 || static_cast<std::size_t>(config.ForceValue) >= names.size())) {
    Error("Force value out of range:" + key);
    ok = false;
  }
  if (ratio.empty()) {
    Error("Sum ratio = 0:" + key);
    return false;
  }
  // The total is 64 bits wide because int weights can add up past int: two weights of 2000000000
  // give 4000000000.
  std::int64_t sum = 0;
  bool negative = false;
  for (std::size_t i = 0; i < ratio.size(); ++i) {
    // A zero weight is no error: the test still registers and the weighted draw passes that
    // variant over. The index is checked against names because the two lists may still differ in
    // length here.
    if (ratio[i] == 0)
      Engine::Log::Warning("AB ratio = 0: " + key + "," + (i < names.size() ? names[i] : std::string()) +
                           " (warning)");
    if (ratio[i] < 0) {
      Error("ratio < 0:" + key);
      negative = true;
    }
    sum += ratio[i];
  }
  // Negative weights are settled before the sum is judged, since 5 and -5 would cancel out and be
  // reported as a zero sum.
  if (negative) return false;
  if (sum == 0) {
    Error("Sum ratio = 0:" + key);
    return false;
  }
  return ok;
}

void AnalyticABTestModule::SetUpTest(std::shared_ptr<ABTestConfig> config, int versionCode, bool isNewInstall,
                                     std::function<void(const std::string&)> actionLog) {
  if (!config) {
    Error("test configuration is missing");
    return;
  }
  if (!Validate(*config)) return;
  // Registering before the draw decision lets a test that is switched off or already drawn still
  // answer GetConfig and GetValue. The map shares the caller's object, so later changes to it show
  // in the lookups.
  m_Configs[config->KeyName] = config;
  if (!NeedsDraw(*config, versionCode, isNewInstall)) return;

  const auto& names = config->ListEventsAB;
  const int count = static_cast<int>(names.size());
  // The draw is made even when ForceValue then replaces its result, so forcing a test does not
  // shift the later draws of a seeded generator.
  const int index = GetRandomIndexByRatioList(config->ListRandomRatio, count);
  const int value = config->IsForceValue ? config->ForceValue : index % count;
  m_Data->SetInt(config->KeyName, value);
  // NeedsDraw compares this version on later starts: an overriding test drawn under 12 is drawn
  // again under 13, and both entries are rewritten.
  m_Data->SetInt(VersionKey(config->KeyName), versionCode);
  if (actionLog) actionLog(names[static_cast<std::size_t>(value)]);
  Engine::Log::Info("AB Test: " + config->KeyName);
  Engine::Log::Info("AB Value: " + Engine::NumberText::FormatInt(value));
}

bool AnalyticABTestModule::NeedsDraw(const ABTestConfig& config, int versionCode, bool isNewInstall) {
  // These cases get no draw even with nothing stored; GetValue then answers with DefaultValue,
  // unless the test is forced.
  if (!config.IsActive || config.ListEventsAB.empty() || (config.IsOnlyNewInstall && !isNewInstall)) return false;
  if (!m_Data->HasKey(config.KeyName)) return true;
  // A stored variant stays in force, unless an overriding test finds it was
  // drawn under another bundle version (no stored version counts as this one).
  if (!config.IsOverride) return false;
  const int storedVersion = m_Data->GetInt(VersionKey(config.KeyName), versionCode);
  if (storedVersion == versionCode) return false;
  Engine::Log::Info("AB Override: " + config.KeyName + " was drawn under version " +
                    Engine::NumberText::FormatInt(storedVersion) + "; drawn again");
  return true;
}

int AnalyticABTestModule::GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength) {
  auto uniform = [&] { return itemLength > 0 ? m_Random.Next(itemLength) : 0; };
  if (ratio.empty()) return uniform();
  float sum = 0;
  for (int weight : ratio)
    sum += static_cast<float>(weight);
  // Weights 1, 0, 3 give a sum of 4 and running totals of 1 and 4: r up to 1 picks position 0,
  // anything above picks position 2.
  const float r = sum * m_Random.NextUnitFloatInclusive(); // [0, sum], both ends included
  float total = 0;
  for (std::size_t i = 0; i < ratio.size(); ++i) {
    // The skip matters because r can be exactly 0: with weights 0, 5 the first total would be 0, r
    // <= total would hold, and a variant of no weight would be chosen.
    if (ratio[i] <= 0) continue;
    total += static_cast<float>(ratio[i]);
    if (r <= total) return static_cast<int>(i);
  }
  return uniform();
}

// The map's transparent comparator lets a string_view be looked up without building a string. The
// returned pointer does not own the configuration; the map entry keeps it alive.
const ABTestConfig* AnalyticABTestModule::Registered(std::string_view keyNameAB) const {
  const auto found = m_Configs.find(keyNameAB);
  return found == m_Configs.end() ? nullptr : found->second.get();
}

bool AnalyticABTestModule::IsActive(std::string_view keyNameAB) {
  const ABTestConfig* config = Registered(keyNameAB);
  return config && config->IsActive;
}

bool AnalyticABTestModule::HasValue(std::string_view keyNameAB) { return m_Data->HasKey(keyNameAB); }

int AnalyticABTestModule::GetValue(std::string_view keyNameAB, int defaultValue) {
  const ABTestConfig* config = Registered(keyNameAB);
  if (!config) return defaultValue;
  // A forced value bypasses the store, so a variant drawn or chosen earlier has no effect while
  // the flag is set.
  if (config->IsForceValue) return config->ForceValue;
  const int value = m_Data->GetInt(keyNameAB, config->DefaultValue);
  if (value < 0) return value;
  const int count = static_cast<int>(config->ListEventsAB.size());
  // A stored 3 in a test of two variants reads as 1, so an index saved for a longer list still
  // lands inside the present one. DefaultValue is folded the same way.
  return count > 0 ? value % count : value;
}

std::shared_ptr<ABTestConfig> AnalyticABTestModule::GetConfig(std::string_view keyNameAB) {
  const auto found = m_Configs.find(keyNameAB);
  return found == m_Configs.end() ? nullptr : found->second;
}

} // namespace Vexa
