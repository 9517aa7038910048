// Template enumeration.
#pragma once

namespace Vexa {

enum class _EmptyEnum : int { ENUM_1 = 0, ENUM_2 = 1 };

} // namespace Vexa
