// Opening libraries and finding their functions through the system's loader.
#include "Engine/Platform/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine {

// Loader failures become text in m_error; RTLD_NOW makes unresolved functions fail here, not at a
// later call.
SharedLibrary SharedLibrary::Open(const char* fileName) {
  SharedLibrary library;
  library.m_handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!library.m_handle) {
    // Reading dlerror clears it, so it is called once.
    const char* why = dlerror();
    library.m_error = why ? why : std::string(fileName) + ": cannot be opened";
  }
  return library;
}

void* SharedLibrary::Symbol(const char* name) {
  // With glibc, dlsym would take null as RTLD_DEFAULT and search the whole process; Open's error
  // also survives.
  if (!m_handle) return nullptr;
  dlerror();
  void* symbol = dlsym(m_handle, name);
  if (!symbol) m_error = std::string("no function ") + name + " in the library";
  return symbol;
}

} // namespace Engine
