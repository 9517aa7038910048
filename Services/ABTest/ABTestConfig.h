// One A/B test as the services configuration declares it: its key (storage
// key of the assigned variant and name of the assignment event), when a
// variant is drawn, the variant names with their weights, the default and a
// forced value. SetDefaultRatioAndAB is the editing aid that gives every
// variant weight 1 and numbered names.
#pragma once
#include "Engine/Json/Fields.h"

#include <string>
#include <vector>

namespace Vexa {

struct ABTestConfig {
  std::string KeyName;
  bool IsActive = false;
  bool IsOnlyNewInstall = false;
  // Set: a variant stored under an older bundle version is drawn again.
  bool IsOverride = false;
  std::vector<std::string> ListEventsAB;
  std::vector<int> ListRandomRatio;
  int DefaultValue = 0;
  bool IsForceValue = false;
  int ForceValue = 0;

  // Every weight 1, and the variants after the first renamed KeyName + "_v" +
  // (a + i), where the first is named name + "_v" + a. A first name of another
  // form or an empty variant list is one error line and changes nothing;
  // returns whether the test was edited.
  bool SetDefaultRatioAndAB();

  static void DescribeFields(Engine::FieldList<ABTestConfig>& f);
};

} // namespace Vexa
