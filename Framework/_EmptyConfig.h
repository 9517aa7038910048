// Template configuration asset with one value; GameConfig carries one.
#pragma once
#include "Engine/Json/Fields.h"

namespace Vexa {

struct _EmptyConfig {
  int configData = 0; // the data controller logs it at its start ("emptyConfig : N")

  // The field as JSON names it.
  static void DescribeFields(Engine::FieldList<_EmptyConfig>& f) {
    f.Add("configData", &_EmptyConfig::configData);
  }
};

} // namespace Vexa
