// A fixture for tests of the services hub's own operations: settings of the
// checkout, in-memory preferences, held SDKs, and the persistent scene with
// the hub, run in device or editor mode with a configuration the test edits.
#pragma once
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Services/ServicesConfig.h"
#include "support/SdkHarness.h"
#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace VexaTest {

class HubFixture : public ::testing::Test {
protected:
  HubFixture();
  ~HubFixture() override;

  // Loads the services scene (awake handlers run); `editConfig` edits the
  // hub's configuration before that. Editor or device as `editor` says. A
  // scene of an earlier call ends first.
  void Run(bool editor, const std::function<void(Vexa::ServicesConfig&)>& editConfig = {});
  Vexa::ServicesController& hub() { return *parts.hub; }

  Engine::ScopedLogCapture cap;
  ScopedSdks sdks;
  Journal journal;
  ServicesSceneParts parts;
  std::unique_ptr<Engine::Runner> runner;
};

} // namespace VexaTest
