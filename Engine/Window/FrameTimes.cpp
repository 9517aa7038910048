// Nearest-rank percentiles over the recorded frame times.
#include "Engine/Window/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

// Turns recorded seconds into percentiles in milliseconds, and formats them as one line. Sorting
// is done on a copy, so the recorded order survives.
FramePercentiles FrameTimes::Percentiles() const {
  FramePercentiles p;
  p.frames = m_seconds.size();
  if (m_seconds.empty()) return p;
  std::vector<double> sorted = m_seconds;
  std::sort(sorted.begin(), sorted.end());
  auto rank = [&](double q) {
    const auto n = static_cast<double>(sorted.size());
    // The rank counts from 1 and the index from 0: with 10 frames, p50 takes rank 5 (index 4) and
    // p95 takes ceil(9.5) = 10 (index 9).
    const auto i = static_cast<std::size_t>(std::max(1.0, std::ceil(q * n))) - 1;
    return sorted[std::min(i, sorted.size() - 1)] * 1000.0;
  };
  p.p50Ms = rank(0.50);
  p.p95Ms = rank(0.95);
  p.p99Ms = rank(0.99);
  p.maxMs = sorted.back() * 1000.0;
  return p;
}

std::string Describe(const FramePercentiles& p) {
  char text[128];
  std::snprintf(text, sizeof text, "%zu frames: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, max %.2f ms", p.frames, p.p50Ms,
                p.p95Ms, p.p99Ms, p.maxMs);
  return text;
}

} // namespace Engine
