// Writes the player record to the secure store at once, for a choice the
// player must not lose to a crash (a purchase, a switch); nothing while the
// debug reset holds saving off or without a services hub.
#pragma once

namespace Vexa {

void SavePlayerRecordNow();

} // namespace Vexa
