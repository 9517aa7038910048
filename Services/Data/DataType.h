// The two kinds of store: plain, and encoded (device or editor encoding).
#pragma once

namespace Vexa {

enum class DataType { Normal = 0, Secure = 1 };

} // namespace Vexa
