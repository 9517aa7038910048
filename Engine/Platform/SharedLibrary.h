// A library of the system opened by name while the program runs, so that a
// large stack (the window system, sound servers, the network's TLS and
// authentication) is loaded by the runs that use it and by no other.
#pragma once
#include <string>

namespace Engine {

class SharedLibrary {
public:
  // Opens the library with this file name where the system's loader looks
  // (e.g. "libcurl.so.4"). A library already in the process is shared, not
  // loaded twice. On failure the handle is empty and error() says why.
  static SharedLibrary Open(const char* fileName);

  explicit operator bool() const { return m_handle != nullptr; }
  const std::string& error() const { return m_error; }

  // Points `function` at the library's function `name`; false (and error()
  // naming it) when the library has none.
  template <class F> bool Bind(const char* name, F& function) {
    function = reinterpret_cast<F>(Symbol(name));
    return function != nullptr;
  }

private:
  void* Symbol(const char* name);

  // Never closed: the functions bound from it stay valid for the process.
  void* m_handle = nullptr;
  std::string m_error;
};

// A table of functions bound once from a library: `bind` fills it and returns
// why it could not ("" when it did). Held in a function-local static, so the
// library is opened by the first call that needs it.
template <class Functions> class LoadedFunctions {
public:
  explicit LoadedFunctions(std::string (*bind)(Functions&)) : m_error(bind(m_functions)) {}
  // The table, or null when binding failed.
  const Functions* Get() const { return m_error.empty() ? &m_functions : nullptr; }
  const std::string& error() const { return m_error; }

private:
  Functions m_functions;
  std::string m_error;
};

} // namespace Engine
