// The ring of ad decisions and their text form.
#include "Services/Ads/AdDecisionLog.h"

#include "Engine/Core/Time.h"
#include "Engine/Text/NumberText.h"

#include <cmath>

namespace Vexa {

const char* AdDecisionStepName(AdDecisionStep step) {
  switch (step) {
  case AdDecisionStep::Asked:
    return "asked";
  case AdDecisionStep::Refused:
    return "refused";
  case AdDecisionStep::Shown:
    return "shown";
  case AdDecisionStep::Result:
    return "result";
  }
  return "?";
}

// Rounding is done on tenths: 17.46 becomes 174.6, then 175, then 17.5.
std::string AdSecondsText(double seconds) { return Engine::NumberText::FormatDouble(std::round(seconds * 10) / 10); }

std::string AdDecision::Text() const {
  std::string text = AdSecondsText(realTime) + " s " + std::string(AdsEnumName(kind)) + " " + AdDecisionStepName(step);
  if (!detail.empty()) text += ": " + detail;
  return text;
}

void AdDecisionLog::Record(AdsEnum kind, AdDecisionStep step, std::string detail) {
  AdDecision entry{Engine::Time::realtimeSinceStartupAsDouble(), kind, step, std::move(detail)};
  ++m_recorded;
  // While the vector is still growing m_next stays 0, which lets Entries() use the same steps
  // before and after the ring is full.
  if (m_entries.size() < CAPACITY) {
    m_entries.push_back(std::move(entry));
    return;
  }
  // Once full, m_next marks the oldest entry. The 257th record replaces position 0 and moves the
  // mark to 1; after position 255 it wraps to 0.
  m_entries[m_next] = std::move(entry);
  m_next = (m_next + 1) % CAPACITY;
}

std::vector<AdDecision> AdDecisionLog::Entries() const {
  // The ring is unrolled at its seam: with m_next at 1 the order is 1 to 255, then 0. Before it is
  // full the second part is empty.
  std::vector<AdDecision> ordered(m_entries.begin() + static_cast<std::ptrdiff_t>(m_next), m_entries.end());
  ordered.insert(ordered.end(), m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(m_next));
  return ordered;
}

std::vector<std::string> AdDecisionLog::Lines() const {
  std::vector<std::string> lines;
  for (const AdDecision& entry : Entries())
    lines.push_back(entry.Text());
  return lines;
}

} // namespace Vexa
