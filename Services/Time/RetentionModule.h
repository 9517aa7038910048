// Retention counters on the plain store: on how many distinct dates a time
// result arrived (date count) and which day since the first one it is (day
// count, the first day being 1). Times are stored as local tick counts.
#pragma once
#include "Engine/Time/DateTime.h"
#include "Services/Data/IDataService.h"
#include "Services/Time/ITimeServer.h"

#include <memory>
#include <string_view>

namespace Vexa {

// The hub makes one when it binds its modules (ServicesController::
// Retention()) and counts every good time-server answer; its counters are
// the "Dx" (date count) and "Dy" (day count) of every analytics event.
class RetentionModule final {
public:
  // The plain-store key of the first counted time.
  static constexpr std::string_view FIRST_TIME_KEY = "Retention.FirstTime";
  // The plain-store key of the last counted time.
  static constexpr std::string_view LAST_TIME_KEY = "Retention.LastTime";
  // The plain-store key of the date count.
  static constexpr std::string_view COUNT_DATE_KEY = "Retention.CountDate";
  // The plain-store key of the day count.
  static constexpr std::string_view COUNT_DAY_KEY = "Retention.CountDay";

  // Counts in `dataService` with the times of `timeServer` (both shared, not null).
  RetentionModule(std::shared_ptr<IDataService> dataService, std::shared_ptr<ITimeServer> timeServer);

  // Counts the time server's current local time (server or device). A stored
  // time that is not a tick count starts the record again from now.
  void UpdateTimeNow();
  // On how many distinct dates a time was counted (1 before any).
  int GetCountDate() const { return m_CountDate; }
  // Which day since the first counted one it is, the first being 1.
  int GetCountDay() const { return m_CountDay; }

private:
  std::shared_ptr<IDataService> m_Data;
  std::shared_ptr<ITimeServer> m_Time;
  Engine::DateTime m_FirstTime;
  Engine::DateTime m_LastTime;
  int m_CountDate = 1;
  int m_CountDay = 1;
};

} // namespace Vexa
