// Demangling a type's name.
#include "Engine/Core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

// Demangles through the C++ ABI, whose malloc'ed result is copied into the string before it is
// freed here.
std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return name;
}

} // namespace Engine
