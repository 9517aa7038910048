// Test harness of the outside SDKs: both start fresh with a held completion
// (a latch the test releases) and outboxes in a folder of their own; the
// outbox files are read back line by line.
#pragma once
#include "Engine/Sdk/SdkLatch.h"

#include <memory>
#include <string>
#include <vector>

namespace VexaTest {

class ScopedSdks {
public:
  // Resets both SDKs, points the data folder at a fresh folder and holds
  // each SDK's initialisation on its own latch.
  ScopedSdks();
  // Resets both SDKs (a held attempt ends without completing) and restores
  // the data folder.
  ~ScopedSdks();
  ScopedSdks(const ScopedSdks&) = delete;
  ScopedSdks& operator=(const ScopedSdks&) = delete;

  // Holds the app-events SDK's next attempt on a fresh latch, told to fail or not.
  void HoldAppEvents(bool fails = false);
  // Releases the app-events SDK's initialisation and waits until its
  // completion has run on the SDK's thread.
  void CompleteAppEvents();
  // The same for the attribution tracker.
  void HoldTracker();
  void CompleteTracker();

  std::shared_ptr<Engine::SdkLatch> appEventsLatch;
  std::shared_ptr<Engine::SdkLatch> trackerLatch;

private:
  std::string m_savedDataPath;
};

// The lines of a text file; none when it does not exist.
std::vector<std::string> ReadLines(const std::string& path);
std::vector<std::string> AppEventLines();
std::vector<std::string> AttributionLines();

} // namespace VexaTest
