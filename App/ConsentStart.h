// Headless runs and the consent gate: with --accept-consent the accept button
// is pressed through scripted input, as a player would; without it a run
// that waits for consent ends with one line and exit code 3.
#pragma once
#include "Engine/Runtime/Runner.h"
#include "Services/Consent/ConsentController.h"

#include <optional>

namespace App {

inline constexpr int kExitConsentPending = 3;

// Call right after the scene loaded. Returns an exit code when the run must
// end, nothing when the game may go on.
std::optional<int> ResolveConsent(Engine::Runner& runner, Vexa::ConsentController* consent, bool acceptConsent);
// The same for the scene's own consent controller, if it has one.
std::optional<int> ResolveConsent(Engine::Runner& runner, bool acceptConsent);

} // namespace App
