// Wall clock over the installed source; local offsets from localtime_r.
#include "Engine/Platform/WallClock.h"

#include <ctime>

namespace Engine {
namespace {
std::shared_ptr<WallClockSource>& Source() {
  static std::shared_ptr<WallClockSource> source = std::make_shared<SystemClockSource>();
  return source;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
} // namespace

std::int64_t SystemClockSource::UtcTicks() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return DateTime::UnixEpochTicks + std::int64_t{now.tv_sec} * DateTime::TicksPerSecond +
         now.tv_nsec / 100;
}

DateTime WallClock::UtcNow() { return DateTime(Source()->UtcTicks(), DateTimeKind::Utc); }

DateTime WallClock::LocalNow() {
  const DateTime utc = UtcNow();
  return utc.ToLocal(LocalOffsetMinutes(utc));
}

std::int64_t WallClock::UnixSeconds() {
  return FloorDiv(Source()->UtcTicks() - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
}

int WallClock::LocalOffsetMinutes(const DateTime& instant) {
  const time_t seconds = static_cast<time_t>(instant.ToUnixSeconds());
  tzset(); // pick up a TZ changed since the last call
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  const long minutes = local.tm_gmtoff / 60;
  if (minutes > DateTime::MaxOffsetMinutes || minutes < -DateTime::MaxOffsetMinutes) return 0;
  return static_cast<int>(minutes);
}

DateTime WallClock::LocalAt(std::int64_t wallTicks) {
  // The offsets a day before and after bound the reading (zones change their
  // offset at most once a day); an offset fits the reading when the moment it
  // gives has that offset itself.
  const auto offsetAt = [](std::int64_t utcTicks) { return LocalOffsetMinutes(DateTime(utcTicks, DateTimeKind::Utc)); };
  const int before = offsetAt(wallTicks - DateTime::TicksPerDay);
  const int after = offsetAt(wallTicks + DateTime::TicksPerDay);
  const auto fits = [&](int offset) {
    return offsetAt(wallTicks - std::int64_t{offset} * DateTime::TicksPerMinute) == offset;
  };
  const bool fitsBefore = fits(before), fitsAfter = fits(after);
  int offset = before; // a skipped reading: the earlier offset carries it past the change
  if (fitsBefore && fitsAfter) offset = before > after ? before : after; // the larger offset is the earlier moment
  else if (fitsAfter) offset = after;
  const DateTime utc(wallTicks - std::int64_t{offset} * DateTime::TicksPerMinute, DateTimeKind::Utc);
  return utc.ToLocal(LocalOffsetMinutes(utc));
}

void WallClock::Use(std::shared_ptr<WallClockSource> source) {
  Source() = source ? std::move(source) : std::make_shared<SystemClockSource>();
}

} // namespace Engine
