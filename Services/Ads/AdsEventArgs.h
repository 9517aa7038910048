// The result of an ad load or show request, with the six shared results. A
// shown reward ad earns its reward only with isSuccess true and isSkip false
// (DONE_NO_SKIP).
#pragma once
#include <functional>
#include <string>

namespace Vexa {

// Passed by const reference to an AdsCallback, valid during the call.
struct AdsEventArgs {
  std::string message; // a short text for logs
  bool isSuccess;      // the ad loaded, or was shown
  bool isSkip;         // a shown reward ad did not earn the reward

  // A result with isSkip true (no reward earned).
  AdsEventArgs(bool isSuccess, std::string message) : AdsEventArgs(isSuccess, std::move(message), true) {}
  // A result with each flag given.
  AdsEventArgs(bool isSuccess, std::string message, bool isSkip)
      : message(std::move(message)), isSuccess(isSuccess), isSkip(isSkip) {}

  // Shared results, made once at program start and never changed.
  static const AdsEventArgs FAIL;            // a failure with no reason given
  static const AdsEventArgs FAIL_NO_ID;      // "Empty ads ID": no ad unit for the kind
  static const AdsEventArgs FAIL_NOT_LOADED; // "Ads not loaded": no ad of the kind is loaded
  static const AdsEventArgs DONE;            // success; a reward ad's reward not earned
  static const AdsEventArgs DONE_SKIP;       // a reward ad shown but skipped: no reward
  static const AdsEventArgs DONE_NO_SKIP;    // a reward ad watched to the end: the reward is earned
};

// A result callback; an empty one is skipped.
using AdsCallback = std::function<void(const AdsEventArgs&)>;

} // namespace Vexa
