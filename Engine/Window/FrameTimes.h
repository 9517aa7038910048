// Frame times of a run and their percentiles (nearest rank), for the frame
// benchmark and --bench-frames.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

struct FramePercentiles {
  std::size_t frames = 0;
  double p50Ms = 0, p95Ms = 0, p99Ms = 0, maxMs = 0;
};

// "600 frames: p50 3.21 ms, p95 4.02 ms, p99 5.11 ms, max 9.80 ms"
std::string Describe(const FramePercentiles& p);

class FrameTimes {
public:
  explicit FrameTimes(std::size_t capacity = 0) { m_seconds.reserve(capacity); }
  void Add(double seconds) { m_seconds.push_back(seconds); }
  std::size_t Count() const { return m_seconds.size(); }
  void Clear() { m_seconds.clear(); }
  // All zero when no frame was recorded.
  FramePercentiles Percentiles() const;

private:
  std::vector<double> m_seconds;
};

} // namespace Engine
