// The four ad kinds an ads module serves.
#pragma once

namespace Vexa {

enum class AdsEnum : int { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2, REWARD = 3 };

} // namespace Vexa
