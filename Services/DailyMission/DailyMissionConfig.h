// One daily mission as the services configuration declares it: its name, the
// progress value that completes it, its reward and whether (and for what
// price) it may be skipped.
#pragma once
#include "Engine/Json/Fields.h"

#include <string>

namespace Vexa {

struct DailyMissionConfig {
  std::string KeyName; // unique; the key of every mission operation
  int ConditionValue = 0;
  bool IsCanSkip = false;
  int RewardEarn = 0;
  int SkipCost = 0;

  static void DescribeFields(Engine::FieldList<DailyMissionConfig>& f) {
    f.Add("KeyName", &DailyMissionConfig::KeyName);
    f.Add("ConditionValue", &DailyMissionConfig::ConditionValue);
    f.Add("IsCanSkip", &DailyMissionConfig::IsCanSkip);
    f.Add("RewardEarn", &DailyMissionConfig::RewardEarn);
    f.Add("SkipCost", &DailyMissionConfig::SkipCost);
  }
};

} // namespace Vexa
