// Environment variable set for a scope.
#include "support/ScopedEnv.h"

#include <cstdlib>

namespace VexaTest {
// Remembers the variable's earlier value before changing it; if it was unset, m_saved stays empty
// and the destructor removes the variable instead of setting an empty one.
ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : m_name(std::move(name)) {
  if (const char* old = std::getenv(m_name.c_str())) m_saved = old;
  if (value) setenv(m_name.c_str(), value->c_str(), 1);
  else unsetenv(m_name.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (m_saved) setenv(m_name.c_str(), m_saved->c_str(), 1);
  else unsetenv(m_name.c_str());
}
} // namespace VexaTest
