// The four ad kinds an ads module serves, and their enumerator names as log
// lines write them.
#pragma once
#include <string_view>

namespace Vexa {

enum class AdsEnum : int { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2, REWARD = 3 };

// "BANNER_TOP", "BANNER_BOTTOM", "INTERSTITIAL", "REWARD"; a value outside
// the enumeration reads "AdsEnum(?)".
constexpr std::string_view AdsEnumName(AdsEnum kind) {
  switch (kind) {
  case AdsEnum::BANNER_TOP:
    return "BANNER_TOP";
  case AdsEnum::BANNER_BOTTOM:
    return "BANNER_BOTTOM";
  case AdsEnum::INTERSTITIAL:
    return "INTERSTITIAL";
  case AdsEnum::REWARD:
    return "REWARD";
  }
  return "AdsEnum(?)";
}

} // namespace Vexa
