// The result of an ad load or show request, with the six shared results. A
// shown reward ad earns its reward only with isSuccess true and isSkip false
// (DONE_NO_SKIP).
#pragma once
#include <functional>
#include <string>

namespace Vexa {

struct AdsEventArgs {
  std::string message; // a short text for logs
  bool isSuccess;      // the ad loaded, or was shown
  bool isSkip;         // a shown reward ad did not earn the reward

  // isSkip is true.
  AdsEventArgs(bool isSuccess, std::string message) : AdsEventArgs(isSuccess, std::move(message), true) {}
  AdsEventArgs(bool isSuccess, std::string message, bool isSkip)
      : message(std::move(message)), isSuccess(isSuccess), isSkip(isSkip) {}

  // Shared results, made once at program start and never changed.
  static const AdsEventArgs FAIL;
  static const AdsEventArgs FAIL_NO_ID;      // "Empty ads ID": no ad unit for the kind
  static const AdsEventArgs FAIL_NOT_LOADED; // "Ads not loaded": no ad of the kind is loaded
  static const AdsEventArgs DONE;
  static const AdsEventArgs DONE_SKIP;
  static const AdsEventArgs DONE_NO_SKIP;
};

// A result callback; an empty one is skipped.
using AdsCallback = std::function<void(const AdsEventArgs&)>;

} // namespace Vexa
