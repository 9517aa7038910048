// The live real-time clock over the installed source.
#include "Engine/Time/RealtimeClock.h"

#include <chrono>

namespace Engine {
namespace {
std::shared_ptr<RealtimeSource>& Source() {
  static std::shared_ptr<RealtimeSource> source = std::make_shared<SteadyRealtimeSource>();
  return source;
}
} // namespace

double SteadyRealtimeSource::Seconds() const {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double RealtimeClock::Now() { return Source()->Seconds(); }

void RealtimeClock::Use(std::shared_ptr<RealtimeSource> source) {
  Source() = source ? std::move(source) : std::make_shared<SteadyRealtimeSource>();
}

} // namespace Engine
