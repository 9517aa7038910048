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

// Listed in ServicesConfig::abTestConfigs; the hub sets every one up at its
// start-up, and games read the variant with the A/B test module's
// GetValue(KeyName, ...).
struct ABTestConfig {
  // The test's name: the plain-store key of the drawn variant's index and
  // the analytics event pushed when a variant is drawn.
  std::string KeyName;
  bool IsActive = false;         // the test runs; an inactive one draws nothing
  bool IsOnlyNewInstall = false; // draw only on a new install (older installs keep the default)
  // Set: a variant stored under an older bundle version is drawn again.
  bool IsOverride = false;
  // The variant names, by index (also the "version" of the drawn event);
  // an empty list draws nothing.
  std::vector<std::string> ListEventsAB;
  // The weight of each variant for the draw, by index (missing ones as the
  // module's validation says: a bad list is one "AB " error line).
  std::vector<int> ListRandomRatio;
  int DefaultValue = 0;      // the variant index read while none is drawn
  bool IsForceValue = false; // every player gets ForceValue, drawn or not (for tests)
  int ForceValue = 0;        // the forced variant index; must name a variant

  // Every weight 1, and the variants after the first renamed KeyName + "_v" +
  // (a + i), where the first is named name + "_v" + a. A first name of another
  // form or an empty variant list is one error line and changes nothing;
  // returns whether the test was edited.
  bool SetDefaultRatioAndAB();

  // The configuration file's member names, one per field.
  static void DescribeFields(Engine::FieldList<ABTestConfig>& f);
};

} // namespace Vexa
