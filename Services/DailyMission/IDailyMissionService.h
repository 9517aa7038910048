// Daily missions: counters raised to a target, reset at a set hour each day,
// with a reward to claim once done. Operations in the interface's slot order;
// a key name must be one of the configured missions, any other throws
// std::out_of_range.
#pragma once
#include "Services/DailyMission/DailyMissionConfig.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Vexa {

class IDailyMissionService {
public:
  virtual ~IDailyMissionService() = default;

  // Registers the missions and loads their progress; a null entry throws
  // std::invalid_argument.
  virtual void SetConfig(const std::vector<std::shared_ptr<DailyMissionConfig>>& configs) = 0; // 0
  virtual void AddValue(std::string_view keyName, int value) = 0;                                // 1
  virtual void SetValue(std::string_view keyName, int value) = 0;                                // 2
  virtual void SetValueIfHigher(std::string_view keyName, int value) = 0;                        // 3
  virtual int GetValue(std::string_view keyName) = 0;                                            // 4
  virtual int GetConditionValue(std::string_view keyName) = 0;                                   // 5
  virtual bool IsProgressDone(std::string_view keyName) = 0;                                     // 6
  virtual bool IsClaimedReward(std::string_view keyName) = 0;                                    // 7
  virtual bool IsRewardUnClaim(std::string_view keyName) = 0;                                    // 8
  // Marks the reward as taken, whether or not the mission is done.
  virtual void ClaimReward(std::string_view keyName) = 0; // 9
  virtual int GetReward(std::string_view keyName) = 0;    // 10
  virtual int GetSkipCost(std::string_view keyName) = 0;  // 11
  virtual bool IsCanSkip(std::string_view keyName) = 0;   // 12
  // Real seconds until the next day change.
  virtual std::uint32_t GetSecondsRemainTime() = 0; // 13
  // Writes the progress and saves the store; nothing else saves.
  virtual void SaveData() = 0; // 14
};

} // namespace Vexa
