// The A/B test module over the plain store: validates each test (every
// problem is one "AB " error line and the test is not registered), registers
// it, and once per installation draws a variant by weight from a generator
// of its own (seeded from the system's entropy unless one is given), storing
// the index under the key and the bundle version under "Ver" + key.
#pragma once
#include "Engine/Random/SeededRandom.h"
#include "Services/ABTest/IAnalyticABTestService.h"
#include "Services/Data/IDataService.h"

#include <map>
#include <memory>
#include <vector>

namespace Vexa {

class AnalyticABTestModule final : public IAnalyticABTestService {
public:
  explicit AnalyticABTestModule(std::shared_ptr<IDataService> dataService);
  // With the generator the draws come from (tests give a seeded one).
  AnalyticABTestModule(std::shared_ptr<IDataService> dataService, Engine::SeededRandom random);

  void SetUpTest(std::shared_ptr<ABTestConfig> config, int versionCode, bool isNewInstall,
                 std::function<void(const std::string&)> actionLog) override;
  bool IsActive(std::string_view keyNameAB) override;
  bool HasValue(std::string_view keyNameAB) override;
  // Unregistered: `defaultValue`. Forced: ForceValue. Otherwise the stored
  // index (the test's DefaultValue when none), a negative one as it is, any
  // other folded into the variant list.
  int GetValue(std::string_view keyNameAB, int defaultValue) override;
  std::shared_ptr<ABTestConfig> GetConfig(std::string_view keyNameAB) override;

  // A position drawn with chance proportional to its weight (zero and
  // negative weights never chosen); uniform in [0, itemLength) without
  // weights or when the weights leave nothing to choose.
  int GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength);

  static std::string VersionKey(std::string_view keyName) { return "Ver" + std::string(keyName); }

private:
  // False, after one error line per problem, when the test cannot be registered.
  bool Validate(const ABTestConfig& config) const;
  // Whether a variant must be drawn now for a registered test.
  bool NeedsDraw(const ABTestConfig& config, int versionCode, bool isNewInstall);
  const ABTestConfig* Registered(std::string_view keyNameAB) const;

  std::shared_ptr<IDataService> m_Data;
  std::map<std::string, std::shared_ptr<ABTestConfig>, std::less<>> m_Configs;
  Engine::SeededRandom m_Random;
};

} // namespace Vexa
