// Template plain record.
#pragma once

namespace Vexa {

struct Empty {
  int emptyData = 0; // a template value; nothing reads it
};

} // namespace Vexa
