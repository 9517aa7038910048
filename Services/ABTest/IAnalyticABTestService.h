// The A/B test service: sets up each configured test (validation,
// registration, the once-per-installation draw) and answers which variant a
// test uses. Operations in slot order.
#pragma once
#include "Services/ABTest/ABTestConfig.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa {

class IAnalyticABTestService {
public:
  virtual ~IAnalyticABTestService() = default;

  // Slot 0: `actionLog` receives the name of a newly assigned variant (an
  // empty one is skipped).
  virtual void SetUpTest(std::shared_ptr<ABTestConfig> config, int versionCode, bool isNewInstall,
                         std::function<void(const std::string&)> actionLog) = 0;
  // Slot 1: registered and switched on.
  virtual bool IsActive(std::string_view keyNameAB) = 0;
  // Slot 2: the normal store holds the key, registered or not.
  virtual bool HasValue(std::string_view keyNameAB) = 0;
  // Slot 3: the variant index to use.
  virtual int GetValue(std::string_view keyNameAB, int defaultValue) = 0;
  // Slot 4: the registered configuration, or null.
  virtual std::shared_ptr<ABTestConfig> GetConfig(std::string_view keyNameAB) = 0;
};

} // namespace Vexa
