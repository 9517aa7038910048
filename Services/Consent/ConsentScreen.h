// Builds the consent screen in the scene being built: a controller object
// with its own event system and a full-screen canvas drawn over the game
// (background, loading indicator, and the panel with its text, privacy and
// accept buttons), shown only while consent is asked for.
#pragma once
#include "Services/Consent/ConsentController.h"

namespace Vexa {

ConsentController* BuildConsentScreen();

} // namespace Vexa
