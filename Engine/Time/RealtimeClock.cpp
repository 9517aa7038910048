// The live real-time clock over the installed source.
#include "Engine/Time/RealtimeClock.h"

#include <chrono>

namespace Engine {
namespace {
// Taken while the program loads, before main.
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

std::shared_ptr<RealtimeSource>& Source() {
  static std::shared_ptr<RealtimeSource> source = std::make_shared<SteadyRealtimeSource>();
  return source;
}
} // namespace

double SteadyRealtimeSource::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
}

double RealtimeClock::Now() { return Source()->Seconds(); }

void RealtimeClock::Use(std::shared_ptr<RealtimeSource> source) {
  Source() = source ? std::move(source) : std::make_shared<SteadyRealtimeSource>();
}

} // namespace Engine
