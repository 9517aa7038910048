// The hub's record of its ad decisions, the answer to "why did no ad show":
// each request asked of the ad policy, refused with its reason (no-ads,
// editor, cooldown with the seconds left, not loaded), handed to the ads
// module, and the result that came back. The last 256 entries are kept.
#pragma once
#include "Services/Ads/AdsEnum.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vexa {

// The stage of one ad request an entry records, in the order they happen.
enum class AdDecisionStep {
  Asked,   // a Show... call reached the policy (detail: which call)
  Refused, // the policy answered without the ads module (detail: why)
  Shown,   // handed to the ads module (detail: the module's ad info)
  Result   // the module's answer came back (detail: "shown", "earned", "skipped", "failed, ...")
};

// One entry of the log.
struct AdDecision {
  double realTime = 0; // seconds since the application started
  AdsEnum kind = AdsEnum::INTERSTITIAL;        // the ad kind the request was for
  AdDecisionStep step = AdDecisionStep::Asked; // the stage recorded
  std::string detail;                          // the call, reason or result, as in Text()

  // "12.5 s INTERSTITIAL refused: cooldown, 17.5 s left".
  std::string Text() const;
};

// Owned by the hub (ServicesController::AdDecisions()); the log viewer
// shows it. Main thread only.
class AdDecisionLog {
public:
  // Entries kept; once full, each new one replaces the oldest.
  static constexpr std::size_t CAPACITY = 256;

  // Appends an entry stamped with the real time now; the oldest goes when full.
  void Record(AdsEnum kind, AdDecisionStep step, std::string detail);
  // Oldest first.
  std::vector<AdDecision> Entries() const;
  // Entries() as text, one line each.
  std::vector<std::string> Lines() const;
  // Entries kept now (at most CAPACITY).
  std::size_t Count() const { return m_entries.size(); }
  // Entries recorded so far, including those the ring has let go.
  std::uint64_t Recorded() const { return m_recorded; }

private:
  std::vector<AdDecision> m_entries; // a ring once CAPACITY is reached
  std::size_t m_next = 0;            // where the next entry goes once full
  std::uint64_t m_recorded = 0;
};

// "asked", "refused", "shown", "result".
const char* AdDecisionStepName(AdDecisionStep step);
// Seconds rounded to a tenth, in the invariant general form: "17.5", "30".
std::string AdSecondsText(double seconds);

} // namespace Vexa
