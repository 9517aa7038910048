// The live real-time clock: seconds since the process started, read at the
// moment of the call (the frame's snapshot in Time stays fixed within a
// frame). The source is replaceable, so tests move the clock by hand instead
// of waiting. Main thread only.
#pragma once
#include <memory>

namespace Engine {

class RealtimeSource {
public:
  virtual ~RealtimeSource() = default;
  // Seconds on a clock that never goes back.
  virtual double Seconds() const = 0;
};

// The system's steady clock, counted from the start of the process.
class SteadyRealtimeSource final : public RealtimeSource {
public:
  double Seconds() const override;
};

// A clock that stands still until it is set or moved.
class ManualRealtimeSource final : public RealtimeSource {
public:
  explicit ManualRealtimeSource(double start = 0.0) : m_seconds(start) {}
  double Seconds() const override { return m_seconds; }
  void Set(double seconds) { m_seconds = seconds; }
  void Advance(double seconds) { m_seconds += seconds; }

private:
  double m_seconds;
};

class RealtimeClock {
public:
  static double Now();
  // Installs a source; nullptr restores the steady clock.
  static void Use(std::shared_ptr<RealtimeSource> source);
};

} // namespace Engine
