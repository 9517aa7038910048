// Sets or removes an environment variable for a scope and restores it after.
#pragma once
#include <optional>
#include <string>

namespace VexaTest {
class ScopedEnv {
public:
  // `value` nullopt removes the variable for the scope.
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string m_name;
  std::optional<std::string> m_saved;
};
} // namespace VexaTest
