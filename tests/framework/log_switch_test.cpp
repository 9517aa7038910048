// The stored log switch decides the log filter at start-up, on a device as in
// the editor, whether the event controller or the developer modules root
// wakes last.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Framework/EventController.h"
#include "Framework/LogSwitch.h"
#include "Modules/DeveloperModules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each case runs twice, once for each creation order. The filter is process-wide, so a start-up
// step that ran last and ignored the stored switch would show in one of the two.
TEST(LogSwitch, TheStoredSwitchWinsOverTheDeviceDefault) {
  using Engine::LogFilter;
  const struct {
    const char* name;
    // Empty means the key is never written, which is a different start from a stored 0 even though
    // both expect the same filter on a device.
    std::optional<int> stored;
    bool editor;
    LogFilter filter;
  } cases[] = {
      {"device, nothing stored", std::nullopt, false, LogFilter::WarningsAndAbove},
      {"device, switch on", 1, false, LogFilter::Everything},
      {"device, switch off", 0, false, LogFilter::WarningsAndAbove},
      {"editor, switch off", 0, true, LogFilter::Everything},
  };
  for (const auto& c : cases) {
    for (bool modulesFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (modulesFirst ? ", modules root first" : ", event controller first"));
      // Must come before SetInt: the first case needs the key to be absent, and a value from an
      // earlier round must not decide this one.
      Engine::PlayerPrefs::Use(nullptr);
      if (c.stored) Engine::PlayerPrefs::SetInt(Vexa::LogSwitch::LOG_ENABLED_KEY, *c.stored);
      Engine::Application::SetEditor(c.editor);
      // Starts from the opposite of the expected filter, so a start-up that never sets it fails. A
      // case expecting Everything begins at WarningsAndAbove.
      Engine::Log::SetFilter(c.filter == LogFilter::Everything ? LogFilter::WarningsAndAbove : LogFilter::Everything);
      Engine::Runner runner;
      runner.SetBuildList({{"scene", [modulesFirst](Engine::Scene&) {
                              if (modulesFirst) _VexaModules::BuildDeveloperModules();
                              Engine::GameObject::Create("Root")->AddComponent<Vexa::EventController>();
                              if (!modulesFirst) _VexaModules::BuildDeveloperModules();
                            }}});
      runner.LoadScene(0);
      runner.Step();
      EXPECT_EQ(Engine::Log::GetFilter(), c.filter);
    }
  }
  // These settings are process-wide and would otherwise carry over into later tests.
  Engine::Application::Reset();
  Engine::PlayerPrefs::Use(nullptr);
  Engine::Log::SetFilter(LogFilter::Everything);
}

} // namespace
