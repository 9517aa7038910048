// The readable name of a C++ type ("TapCounter::TapCounterController"), for
// error lines that name the type involved.
#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

std::string ReadableTypeName(const std::type_info& type);

} // namespace Engine
