// Registering the missions, the new-day check and reset, progress and claims,
// the time to the next day change, and writing the progress.
#include "Services/DailyMission/DailyMissionModule.h"

#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Engine/Json/JsonDocument.h"
#include "Engine/Platform/WallClock.h"
#include "Helpers/MathHelper.h"

#include <stdexcept>

namespace Vexa {

namespace {
using Engine::DateTime;
using Engine::WallClock;

// How far ahead of the clock the last reset may lie before the clock counts
// as one that ran ahead (and was set right since), in mission days.
constexpr std::int64_t kDaysAheadTolerated = 2;

[[noreturn]] void ThrowMissingKey(std::string_view keyName) {
  throw std::out_of_range("DailyMission: the given key was not present: " + std::string(keyName));
}
} // namespace

DailyMissionModule::DailyMissionModule(std::string saveKey, std::string lastDayKey, int hourChangeDay,
                                       std::shared_ptr<IDataService> data)
    : m_SaveKey(std::move(saveKey)), m_LastDayKey(std::move(lastDayKey)), m_HourChangeDay(hourChangeDay),
      m_Data(std::move(data)) {
  // The member is tested, not the parameter, because `data` was moved from in the initializer list
  // and is null by now.
  if (!m_Data) throw std::invalid_argument("DailyMissionModule needs a data service");
}

// Null entries are looked for in a pass of their own, so a list that throws has registered
// nothing. Names registered by an earlier call stay registered, since m_Configs is not cleared.
void DailyMissionModule::SetConfig(const std::vector<std::shared_ptr<DailyMissionConfig>>& configs) {
  for (const auto& config : configs)
    if (!config) throw std::invalid_argument("DailyMission: the mission list holds a null entry");
  for (const auto& config : configs) m_Configs.insert_or_assign(config->KeyName, config);

  // No value means nothing usable was stored and leads to a full reset, whereas a readable but
  // empty map is kept and only topped up below. Whether the loaded progress belongs to an earlier
  // day is not tested here; the first call that runs CheckNewDay settles it.
  auto stored = LoadStoredMissions();
  if (!stored) {
    ResetMissions();
    return;
  }
  m_MissionData = std::move(*stored);
  for (const auto& [keyName, config] : m_Configs)
    if (!m_MissionData.contains(keyName)) m_MissionData.insert_or_assign(keyName, MissionData(keyName));
}

std::optional<DailyMissionModule::MissionMap> DailyMissionModule::LoadStoredMissions() {
  const std::string text = m_Data->GetString(m_SaveKey, "");
  if (text.empty()) return std::nullopt;
  MissionMap missions;
  try {
    const Engine::JsonDocument document(text);
    const Engine::JsonNode root = document.Root();
    if (root.IsNull()) return std::nullopt;
    for (std::size_t m = 0; m < root.MemberCount(); ++m) {
      const std::string name(root.MemberName(m));
      const Engine::JsonNode value = root.MemberValue(m);
      if (value.IsNull()) continue; // an empty record: nothing to keep
      MissionData record(name);
      // The inner try confines a bad record to its own entry. Without it, one unreadable mission
      // would reach the outer handler and discard the progress of all the others.
      try {
        Engine::Json::Read(value, record);
        missions.insert_or_assign(name, std::move(record));
      } catch (const Engine::JsonError& e) {
        Engine::Log::Warning("DailyMission: the stored progress of '" + name + "' cannot be read (" + e.what() +
                             "); it starts again");
      }
    }
  } catch (const Engine::JsonError& e) {
    Engine::Log::Warning(std::string("DailyMission: the stored progress cannot be read (") + e.what() +
                         "); every mission starts again");
    return std::nullopt;
  }
  return missions;
}

void DailyMissionModule::ResetMissions() {
  SetEmptyMissionData();
  SaveLastDay();
}

// Rebuilding from m_Configs also drops stored records whose names are not configured. Clearing the
// map invalidates references that Mission returned earlier.
void DailyMissionModule::SetEmptyMissionData() {
  m_MissionData.clear();
  for (const auto& [keyName, config] : m_Configs) m_MissionData.insert_or_assign(keyName, MissionData(keyName));
  m_Data->SetObject(m_SaveKey, m_MissionData);
}

// The day is cached in m_LastDay, so the store is read only until a day is known. Text that fails
// to parse and text that yields an empty optional end in the same fallback, where SaveLastDay
// fills m_LastDay before it is dereferenced.
DateTime DailyMissionModule::LoadLastDay() {
  if (m_LastDay) return *m_LastDay;
  std::optional<DateTime> stored;
  try {
    stored = Engine::Json::FromJson<std::optional<DateTime>>(m_Data->GetString(m_LastDayKey, ""));
  } catch (const Engine::JsonError&) {
    // told below, in the one warning
  }
  if (stored) {
    m_LastDay = *stored;
  } else {
    // Recorded now, so the progress stored lasts until the next mission day
    // and the missions reset then (not "now" again at every start).
    SaveLastDay();
    Engine::Log::Warning("DailyMission: no readable last reset day is stored; " + m_LastDay->ToIsoString() +
                         " is recorded, the progress is kept until the next mission day");
  }
  return *m_LastDay;
}

void DailyMissionModule::SaveLastDay() {
  m_LastDay = WallClock::LocalNow();
  m_Data->SetObject(m_LastDayKey, *m_LastDay);
}

// Adding a day before subtracting the hour keeps the dividend from going negative, so the division
// rounds down. With a change hour of 5 and k whole days elapsed, 04:59 gives k and 05:00 gives k +
// 1.
std::int64_t DailyMissionModule::MissionDay(const DateTime& local) const {
  return (local.Ticks() + DateTime::TicksPerDay - std::int64_t{m_HourChangeDay} * DateTime::TicksPerHour) /
         DateTime::TicksPerDay;
}

void DailyMissionModule::CheckNewDay() {
  // Loaded before the clock is read, because LoadLastDay may itself record the current moment, and
  // a `now` taken earlier could fall before it.
  const DateTime last = LoadLastDay();
  const DateTime now = WallClock::LocalNow();
  const std::int64_t lastDay = MissionDay(last), today = MissionDay(now);
  // With today at 100, a last reset on day 103 is 3 ahead and starts the missions again, while one
  // on day 102 only warns. The reset moves the recorded day back to the clock; otherwise no new
  // day would be seen until the clock passed the old one.
  if (lastDay - today > kDaysAheadTolerated) {
    Engine::Log::Warning("DailyMission: the last reset (" + last.ToIsoString() + ") lies more than " +
                         std::to_string(kDaysAheadTolerated) + " days after the clock (" + now.ToIsoString() +
                         "), so the clock ran ahead then; the missions start again");
    ResetMissions();
    m_WarnedClockBehind = false;
  } else if (today > lastDay) {
    ResetMissions();
    m_WarnedClockBehind = false;
  } else if (today < lastDay && !m_WarnedClockBehind) {
    m_WarnedClockBehind = true;
    Engine::Log::Warning("DailyMission: the clock reads " + now.ToIsoString() + ", a mission day before the last reset (" +
                         last.ToIsoString() + "); the missions are not reset");
  }
}

// The day check must precede the lookup, since a reset clears the map and would leave the found
// record dangling. For the same reason, use the returned reference before calling anything else
// that may reset.
MissionData& DailyMissionModule::Mission(std::string_view keyName) {
  CheckNewDay();
  const auto it = m_MissionData.find(std::string(keyName));
  if (it == m_MissionData.end()) ThrowMissingKey(keyName);
  return it->second;
}

const DailyMissionConfig& DailyMissionModule::Config(std::string_view keyName) const {
  const auto it = m_Configs.find(std::string(keyName));
  if (it == m_Configs.end()) ThrowMissingKey(keyName);
  return *it->second;
}

// A mission day that has just begun is applied first, so the amount is added to 0 and not to
// yesterday's progress.
void DailyMissionModule::AddValue(std::string_view keyName, int value) {
  MissionData& mission = Mission(keyName);
  mission.Value = MathHelper::SaturatingAdd(mission.Value, value);
}

void DailyMissionModule::SetValue(std::string_view keyName, int value) { Mission(keyName).Value = value; }

// With progress at 7, a value of 5 changes nothing and 9 replaces it.
void DailyMissionModule::SetValueIfHigher(std::string_view keyName, int value) {
  MissionData& mission = Mission(keyName);
  if (mission.Value < value) mission.Value = value;
}

int DailyMissionModule::GetValue(std::string_view keyName) { return Mission(keyName).Value; }

// The target does not depend on the day, but the call still carries out a reset that is due.
int DailyMissionModule::GetConditionValue(std::string_view keyName) {
  CheckNewDay();
  return Config(keyName).ConditionValue;
}

// Computed afresh from the value, not read from the record's IsDone. A target of 0 is met at once,
// as 0 >= 0.
bool DailyMissionModule::IsProgressDone(std::string_view keyName) {
  const int value = Mission(keyName).Value;
  return value >= Config(keyName).ConditionValue;
}

bool DailyMissionModule::IsClaimedReward(std::string_view keyName) { return Mission(keyName).IsClaimed; }

bool DailyMissionModule::IsRewardUnClaim(std::string_view keyName) {
  return IsProgressDone(keyName) && !IsClaimedReward(keyName);
}

// Only the flag is set: nothing is paid out here, and a second claim changes nothing. The flag
// reaches the store with the next WriteData.
void DailyMissionModule::ClaimReward(std::string_view keyName) { Mission(keyName).IsClaimed = true; }

int DailyMissionModule::GetReward(std::string_view keyName) { return Config(keyName).RewardEarn; }

int DailyMissionModule::GetSkipCost(std::string_view keyName) { return Config(keyName).SkipCost; }

bool DailyMissionModule::IsCanSkip(std::string_view keyName) { return Config(keyName).IsCanSkip; }

std::uint32_t DailyMissionModule::GetSecondsRemainTime() {
  const DateTime now = WallClock::LocalNow();
  // The end of the current mission day as a wall-clock reading. With a change hour of 5 and k
  // whole days elapsed, 03:00 is in day k and gives 05:00 today, while 06:00 is in day k + 1 and
  // gives 05:00 tomorrow.
  const std::int64_t nextWall =
      MissionDay(now) * DateTime::TicksPerDay + std::int64_t{m_HourChangeDay} * DateTime::TicksPerHour;
  const DateTime next = WallClock::LocalAt(nextWall);
  // Subtracting in UTC counts real time: if the clocks go forward an hour before the change, the
  // wait is an hour shorter than the wall readings suggest.
  const std::int64_t ticks = next.UtcTicks() - now.UtcTicks();
  // Part seconds are cut off, so 1.9 seconds left reads as 1.
  return ticks <= 0 ? 0 : static_cast<std::uint32_t>(ticks / DateTime::TicksPerSecond);
}

void DailyMissionModule::WriteData() { m_Data->SetObject(m_SaveKey, m_MissionData); }

// The map has to be written first, because Save puts on disk only what the store already holds.
void DailyMissionModule::SaveData() {
  WriteData();
  m_Data->Save();
}

} // namespace Vexa
