// One identifier per mobile platform (nested in the services configuration).
#pragma once
#include "Engine/Json/Fields.h"

#include <string>

namespace Vexa {

struct PlatformConfig {
  std::string androidID;
  std::string iosID;

  static void DescribeFields(Engine::FieldList<PlatformConfig>& f) {
    f.Add("androidID", &PlatformConfig::androidID);
    f.Add("iosID", &PlatformConfig::iosID);
  }
};

} // namespace Vexa
