// Template enumeration.
#pragma once

namespace Vexa {

// The shape of a game's enumeration: values numbered from 0, stored as ints.
enum class _EmptyEnum : int {
  ENUM_1 = 0, // the first value
  ENUM_2 = 1  // the second value
};

} // namespace Vexa
