// The readable name of a C++ type ("TapCounter::TapCounterController"), for
// error lines that name the type involved.
#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

// The demangled name of `type` ("Doors::Lock", "(anonymous namespace)::Pin"
// for a local one); the compiler's mangled name when it cannot be read.
std::string ReadableTypeName(const std::type_info& type);

} // namespace Engine
