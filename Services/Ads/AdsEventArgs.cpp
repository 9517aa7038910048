// The shared ad results.
#include "Services/Ads/AdsEventArgs.h"

namespace Vexa {

const AdsEventArgs AdsEventArgs::FAIL{false, ""};
const AdsEventArgs AdsEventArgs::FAIL_NO_ID{false, "Empty ads ID"};
const AdsEventArgs AdsEventArgs::FAIL_NOT_LOADED{false, "Ads not loaded"};
const AdsEventArgs AdsEventArgs::DONE{true, ""};
// Holds the same values as DONE, because the two-argument constructor sets isSkip to true; only
// DONE_NO_SKIP passes false.
const AdsEventArgs AdsEventArgs::DONE_SKIP{true, ""};
const AdsEventArgs AdsEventArgs::DONE_NO_SKIP{true, "", false};

} // namespace Vexa
