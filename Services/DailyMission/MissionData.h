// The progress of one daily mission for the current mission day, as stored:
// the mission's name, its progress value and whether its reward was taken.
// IsDone is kept for the stored form only and stays false; doneness is
// computed from the value.
#pragma once
#include "Engine/Json/Fields.h"

#include <string>
#include <utility>

namespace Vexa {

struct MissionData {
  std::string KeyName;
  int Value = 0;
  bool IsClaimed = false;
  bool IsDone = false;

  MissionData() = default;
  explicit MissionData(std::string keyName) : KeyName(std::move(keyName)) {}

  static void DescribeFields(Engine::FieldList<MissionData>& f) {
    f.Add("KeyName", &MissionData::KeyName);
    f.Add("Value", &MissionData::Value);
    f.Add("IsClaimed", &MissionData::IsClaimed);
    f.Add("IsDone", &MissionData::IsDone);
  }
};

} // namespace Vexa
