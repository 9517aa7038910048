// Headless runs and the consent gate: with --accept-consent the accept button
// is pressed through scripted input, as a player would; without it a run
// that waits for consent ends with one line and exit code 3.
#pragma once
#include "Engine/Runtime/Runner.h"
#include "Services/Consent/ConsentController.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexa {
struct ServicesConfig;
}

namespace App {

inline constexpr int kExitConsentPending = 3;

// Call right after the scene loaded. Returns an exit code when the run must
// end, nothing when the game may go on.
std::optional<int> ResolveConsent(Engine::Runner& runner, Vexa::ConsentController* consent, bool acceptConsent);
// The same for the scene's own consent controller, if it has one.
std::optional<int> ResolveConsent(Engine::Runner& runner, bool acceptConsent);
// Before work that runs in other processes: when no answer is stored yet,
// loads the game scene once, resolves the consent as above and quits (which
// saves the answer).
std::optional<int> AnswerConsentFirst(std::int64_t seed, std::shared_ptr<Vexa::ServicesConfig> services,
                                      bool acceptConsent);

} // namespace App
