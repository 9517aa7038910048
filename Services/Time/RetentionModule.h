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

class RetentionModule final {
public:
  static constexpr std::string_view FIRST_TIME_KEY = "Retention.FirstTime";
  static constexpr std::string_view LAST_TIME_KEY = "Retention.LastTime";
  static constexpr std::string_view COUNT_DATE_KEY = "Retention.CountDate";
  static constexpr std::string_view COUNT_DAY_KEY = "Retention.CountDay";

  RetentionModule(std::shared_ptr<IDataService> dataService, std::shared_ptr<ITimeServer> timeServer);

  // Counts the time server's current local time (server or device). A stored
  // time that is not a tick count starts the record again from now.
  void UpdateTimeNow();
  int GetCountDate() const { return m_CountDate; }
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
