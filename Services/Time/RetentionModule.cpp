// One retention update: read or start the record, count a new date, the day
// since the first record, store it all back (the hub saves the store).
#include "Services/Time/RetentionModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Text/NumberText.h"

#include <optional>

namespace Vexa {

namespace {
using Engine::DateTime;

// Moves the retention counters forward from the time source and keeps them in the data store as
// text and integers. UpdateTimeNow loads the record, or begins one at the present time, then
// adjusts both counts and writes them back. Until it has run, the getters return the starting
// value 1.
std::string TickText(const DateTime& time) { return std::to_string(time.Ticks()); }

// Digits only, within the date-time range.
std::optional<DateTime> ParseTicks(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const auto ticks = Engine::NumberText::ParseInt<std::int64_t>(text);
  return ticks ? DateTime::FromTicks(*ticks) : std::nullopt;
}

// Integer division drops the time of day, so 23:59 and 00:01 two minutes later get different
// numbers.
std::int64_t DayNumber(const DateTime& time) { return time.Ticks() / DateTime::TicksPerDay; }
} // namespace

RetentionModule::RetentionModule(std::shared_ptr<IDataService> dataService, std::shared_ptr<ITimeServer> timeServer)
    : m_Data(std::move(dataService)), m_Time(std::move(timeServer)), m_CountDate(1), m_CountDay(1) {}

void RetentionModule::UpdateTimeNow() {
  const DateTime now = m_Time->GetTimeNowToLocal();
  const std::string nowText = TickText(now);
  std::optional<DateTime> first, last;
  if (m_Data->HasKey(FIRST_TIME_KEY)) {
    first = ParseTicks(m_Data->GetString(FIRST_TIME_KEY, nowText));
    last = ParseTicks(m_Data->GetString(LAST_TIME_KEY, nowText));
    if (!first || !last) {
      Engine::Log::Warning("Retention times stored are not tick counts; the record starts again from now");
      // The counts are read back below, so the old ones must be overwritten here.
      m_Data->SetInt(COUNT_DATE_KEY, 1);
      m_Data->SetInt(COUNT_DAY_KEY, 1);
    }
  }
  if (!first || !last) {
    m_Data->SetString(FIRST_TIME_KEY, nowText);
    m_Data->SetString(LAST_TIME_KEY, nowText);
    first = last = DateTime(now.Ticks());
  }
  m_FirstTime = *first;
  m_LastTime = *last;
  m_CountDate = m_Data->GetInt(COUNT_DATE_KEY, 1);
  m_CountDay = m_Data->GetInt(COUNT_DAY_KEY, 1);
  if (DayNumber(m_LastTime) != DayNumber(now)) ++m_CountDate;
  m_Data->SetString(LAST_TIME_KEY, nowText);
  // Full 24-hour spans, not dates: first at 23:00 and now 01:00 gives 0, so the day count is 1
  // while the date count has already risen.
  const std::int64_t days = now.TicksSince(m_FirstTime) / DateTime::TicksPerDay;
  // A clock a full day or more behind the first record leaves the stored day count as it was.
  if (days >= 0) m_CountDay = static_cast<int>(days + 1);
  m_Data->SetInt(COUNT_DATE_KEY, m_CountDate);
  m_Data->SetInt(COUNT_DAY_KEY, m_CountDay);
}

} // namespace Vexa
