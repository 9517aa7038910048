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

// Has StopSdkAttempts run when the program exits, registered once, at the
// first attempt's start. Exit handlers run in the reverse order of their
// registration, so it runs before the clean-up of everything the program set
// up before its SDKs started (the crypto library's included).
void StopSdkAttemptsAtExit();

} // namespace Engine
