// Template configuration asset with one value; GameConfig carries one.
#pragma once

namespace Vexa {

struct _EmptyConfig {
  int configData = 0;
};

} // namespace Vexa
