// The start-up flags every executable shares (--data-dir, --settings,
// --editor, --platform, --seed, --log-level, --log-time); anything else is
// kept, in order, for the executable's own parsing.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// A flag or start-up variable that cannot be used; the executable reports it
// and exits with code 2.
class StartupError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  std::optional<std::string> dataDir;      // --data-dir DIR
  std::optional<std::string> settingsFile; // --settings FILE
  bool editor = false;                     // --editor
  std::optional<std::string> platform;     // --platform linux|android|ios
  std::optional<std::int64_t> seed;        // --seed N
  std::optional<std::string> logLevel;     // --log-level SPEC (Engine/Core/LogLevels.h)
  bool logTime = false;                    // --log-time: timestamps on the log lines
  std::vector<std::string> rest;           // every other argument

  // Accepts "--flag value" and "--flag=value". Throws StartupError for a flag
  // without its value, an empty value, or a seed that is not an integer.
  static CommandLine Parse(const std::vector<std::string>& args);
  static CommandLine Parse(int argc, const char* const* argv); // skips argv[0]
};

} // namespace Engine
