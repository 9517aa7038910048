// Template plain record.
#pragma once

namespace Vexa {

struct Empty {
  int emptyData = 0;
};

} // namespace Vexa
