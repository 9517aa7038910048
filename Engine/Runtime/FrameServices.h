// The engine facilities every frame starts with: polling the input source and
// completing finished HTTP requests on the main thread. A headless frame
// first waits up to its delta for network activity while requests are in
// flight, so the simulated clock runs no faster than the network.
#pragma once
#include "Engine/Core/PlayerLoop.h"

namespace Engine {

// Input polling and the HTTP pump at the start of every frame (see the
// file's opening). The Runner owns one and adds it to its loop first.
class FrameServices final : public EngineSystem {
public:
  // Polls input, then (waiting up to `unscaledDelta` seconds when waiting
  // is on and requests are in flight) runs the completions of finished
  // HTTP requests, whose callbacks are guarded calls.
  void FrameStart(double unscaledDelta) override;

  // On by default (headless frames); off where frames are paced in real time.
  void SetWaitForNetwork(bool wait) { m_waitForNetwork = wait; }
  // Whether frames wait for the network (see SetWaitForNetwork).
  bool WaitsForNetwork() const { return m_waitForNetwork; }

private:
  bool m_waitForNetwork = true;
};

} // namespace Engine
