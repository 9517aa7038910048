// Daily missions over a key-value store: the progress map under one key, the
// moment of the last reset under another, a reset of every mission when a
// new mission day begins (a day starts at the hour of day change, local
// time). Changes stay in memory until SaveData. Time comes from the engine's
// wall clock.
#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Time/DateTime.h"
#include "Services/DailyMission/IDailyMissionService.h"
#include "Services/DailyMission/MissionData.h"
#include "Services/Data/IDataService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vexa {

class DailyMissionModule final : public IDailyMissionService {
public:
  using MissionMap = Engine::OrderedMap<std::string, MissionData>;

  // `hourChangeDay` is the local hour (0-23) at which a new mission day
  // begins; `data` must not be null.
  DailyMissionModule(std::string saveKey, std::string lastDayKey, int hourChangeDay, std::shared_ptr<IDataService> data);

  // Later entries with a name already registered replace it. A stored map is
  // read record by record (one that cannot be read is dropped with one
  // warning, a null one quietly), with fresh records added for configured
  // missions it lacks; with nothing readable stored every mission starts
  // fresh and the reset is recorded.
  void SetConfig(const std::vector<std::shared_ptr<DailyMissionConfig>>& configs) override;
  // Progress stays at the int maximum rather than overflowing.
  void AddValue(std::string_view keyName, int value) override;
  void SetValue(std::string_view keyName, int value) override;
  void SetValueIfHigher(std::string_view keyName, int value) override;
  int GetValue(std::string_view keyName) override;
  int GetConditionValue(std::string_view keyName) override;
  bool IsProgressDone(std::string_view keyName) override;
  bool IsClaimedReward(std::string_view keyName) override;
  bool IsRewardUnClaim(std::string_view keyName) override;
  void ClaimReward(std::string_view keyName) override;
  int GetReward(std::string_view keyName) override;
  int GetSkipCost(std::string_view keyName) override;
  bool IsCanSkip(std::string_view keyName) override;
  // 0 when the next change lies in the past (it never should).
  std::uint32_t GetSecondsRemainTime() override;
  void SaveData() override;
  // Writes the progress into the store without saving it (for a save that
  // holds other records too).
  void WriteData();

  // Starts a new mission day now, as the day change would: every mission back
  // to 0 and unclaimed, the reset recorded (a developer's reset).
  void ResetMissions();

  // Today's progress, in the order the missions were first registered.
  const MissionMap& Missions() const { return m_MissionData; }

private:
  // Every mission back to 0 and unclaimed, written to the store (not saved).
  void SetEmptyMissionData();
  std::optional<MissionMap> LoadStoredMissions();
  // The last reset; when none can be read, now, recorded (one warning).
  Engine::DateTime LoadLastDay();
  void SaveLastDay();
  // Resets when the current mission day is later than the last reset's, or
  // when the last reset lies more than two mission days ahead (a clock that
  // ran ahead then: one warning); a clock set back less than that resets
  // nothing and says so once.
  void CheckNewDay();
  // The mission day a local moment belongs to: the calendar day of its
  // wall-clock reading less the hour of day change, counted from the day
  // before 0001-01-01 (so it is never negative). Day n ends at the wall
  // reading of n days plus the hour of day change.
  std::int64_t MissionDay(const Engine::DateTime& local) const;
  MissionData& Mission(std::string_view keyName);
  const DailyMissionConfig& Config(std::string_view keyName) const;

  std::string m_SaveKey;
  std::string m_LastDayKey;
  int m_HourChangeDay;
  std::shared_ptr<IDataService> m_Data;
  std::optional<Engine::DateTime> m_LastDay;
  Engine::OrderedMap<std::string, std::shared_ptr<DailyMissionConfig>> m_Configs;
  MissionMap m_MissionData;
  bool m_WarnedClockBehind = false;
};

} // namespace Vexa
