// The SDK test harness.
#include "support/SdkHarness.h"

#include "Engine/Platform/Application.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Sdk/AttributionTracker.h"
#include "support/TestPaths.h"

#include <fstream>

namespace VexaTest {

// The initialiser list reads the current data path before the body replaces it, so the destructor
// has the original to put back.
ScopedSdks::ScopedSdks() : m_savedDataPath(Engine::Application::DataPath()) {
  Engine::AppEventsSdk::Instance().Reset();
  Engine::AttributionTracker::Instance().Reset();
  Engine::Application::SetDataPath(MakeTempDir("sdk"));
  HoldAppEvents();
  HoldTracker();
}

// Both SDKs are single shared instances, so without these resets the next test would start with
// this object's configuration.
ScopedSdks::~ScopedSdks() {
  Engine::AppEventsSdk::Instance().Reset();
  Engine::AttributionTracker::Instance().Reset();
  Engine::Application::SetDataPath(m_savedDataPath);
}

// Each call replaces the member with a new latch, so a later CompleteAppEvents releases only the
// latest one.
void ScopedSdks::HoldAppEvents(bool fails) {
  appEventsLatch = std::make_shared<Engine::SdkLatch>();
  Engine::AppEventsSdk::Instance().Configure({0.0, fails, appEventsLatch});
}

void ScopedSdks::HoldTracker() {
  trackerLatch = std::make_shared<Engine::SdkLatch>();
  Engine::AttributionTracker::Instance().Configure({0.0, false, trackerLatch});
}

// The release has to come first: waiting while the latch still holds the initialisation would
// block.
void ScopedSdks::CompleteAppEvents() {
  appEventsLatch->Release();
  Engine::AppEventsSdk::Instance().WaitForInit();
}

void ScopedSdks::CompleteTracker() {
  trackerLatch->Release();
  Engine::AttributionTracker::Instance().WaitForStart();
}

// A file that cannot be opened fails the first getline, which gives an empty vector. A last line
// without a newline still counts.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::vector<std::string> AppEventLines() { return ReadLines(Engine::AppEventsSdk::Instance().OutboxPath()); }

std::vector<std::string> AttributionLines() {
  return ReadLines(Engine::AttributionTracker::Instance().OutboxPath());
}

} // namespace VexaTest
