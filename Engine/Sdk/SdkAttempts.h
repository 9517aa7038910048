// The end of the outside SDKs' start-up threads before a program ends. An
// attempt still waiting when `main` returns would otherwise finish while the
// process runs its exit handlers, next to the crypto library's own clean-up
// and the destruction of the objects its completion touches.
#pragma once

namespace Engine {

// Stops the app-events SDK's and the attribution tracker's running attempts
// (their completions are not run; what they would have sent stays in the
// durable outbox) and waits for their threads.
void StopSdkAttempts();

// Calls StopSdkAttempts when it goes out of scope: a program's `main` keeps
// one for its whole run, so every return path stops the threads first.
class SdkAttemptsStopper {
public:
  SdkAttemptsStopper() = default;
  SdkAttemptsStopper(const SdkAttemptsStopper&) = delete;
  SdkAttemptsStopper& operator=(const SdkAttemptsStopper&) = delete;
  ~SdkAttemptsStopper() { StopSdkAttempts(); }
};

} // namespace Engine
