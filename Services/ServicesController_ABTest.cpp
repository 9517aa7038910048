// The hub's A/B test hook-up: each configured test is set up at start-up with
// this run's new-install flag, and a newly assigned variant goes to the log,
// to analytics as an event and a user property, and to the disk at once.
#include "Services/ServicesController.h"

#include "Engine/Core/Log.h"
#include "Framework/SavePoint.h"

namespace Vexa {

bool ServicesController::SetUpAbTest(std::shared_ptr<ABTestConfig> abTest, int versionCode) {
  BindIfNeeded();
  if (!m_ABTest) {
    Engine::Log::Error("AB test set up before the services start-up; skipped", this);
    return false;
  }
  const std::string keyName = abTest ? abTest->KeyName : std::string();
  bool assigned = false;
  // Called, if at all, before SetUpTest returns.
  m_ABTest->SetUpTest(std::move(abTest), versionCode, m_IsNewInstall, [&](const std::string& variant) {
    assigned = true;
    Engine::Log::Info("AB Test event:" + variant, this);
    AnalyticParams param;
    param.insert_or_assign("version", variant);
    PushEvent(keyName, 1, &param);
    SetUserProperty("AB_Version", variant);
  });
  return assigned;
}

void ServicesController::SetUpAbTests() {
  bool assigned = false;
  for (const auto& test : config->abTestConfigs)
    assigned = SetUpAbTest(test, config->bundleVersion) || assigned;
  if (assigned) SavePoint::Save();
}

} // namespace Vexa
