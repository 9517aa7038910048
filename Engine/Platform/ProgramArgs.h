// The one command-line style of every Vexa executable. After the shared
// start-up flags (CommandLine), a program reads its own arguments with
// ArgReader: "--flag value" and "--flag=value" alike, switches, words, "--"
// before words that start with "--". RunStandardFlags answers --help (the
// program's text, which lists every flag and the exit codes) and --version
// ("vexa-prefs 0.1.0 (commit 1a2b3c4d5e6f)"); a usage error is one line
// naming the program ("vexa-prefs: unknown option \"--x\"") and exit code 2.
#pragma once
#include "Engine/Platform/CommandLine.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

inline constexpr int kExitUsage = 2;

// The lines of --help for the shared start-up flags, --help and --version.
inline constexpr std::string_view kSharedFlagsHelp =
    "Every Vexa program also takes:\n"
    "  --data-dir DIR              the data folder (also VEXA_DATA_DIR)\n"
    "  --settings FILE             the settings file (also VEXA_SETTINGS)\n"
    "  --editor                    run as the editor (also VEXA_EDITOR=1)\n"
    "  --platform linux|android|ios  the platform the code paths see (also VEXA_PLATFORM)\n"
    "  --seed N                    seed of the global random generator\n"
    "  --log-level SPEC            which log lines show: info|warning|error|off[,Category=level...]\n"
    "                              (also VEXA_LOG__LEVEL)\n"
    "  --log-time                  UTC timestamps on the log lines (also VEXA_LOG__TIME=1)\n"
    "  --help, -h                  this text\n"
    "  --version                   the version and the commit it was built from\n"
    "A flag's value follows it or an '=': --data-dir DIR, --data-dir=DIR.\n";

class ArgReader {
public:
  explicit ArgReader(const std::vector<std::string>& args) : m_args(args) {}
  bool Done() const { return m_index >= m_args.size(); }
  const std::string& Current() const { return m_args[m_index]; }

  // The current argument is the switch `name`: consumes it. "--name=x" is a
  // StartupError (the switch takes no value).
  bool Switch(std::string_view name);
  // The current argument is `name` with its value ("--name v" or
  // "--name=v"): consumes both and returns the value. A missing or empty
  // value is a StartupError.
  std::optional<std::string> Value(std::string_view name);
  // The current argument as a word: consumes it. An argument starting with
  // "--" (or "-" and a letter) is an unknown option, a StartupError, unless a
  // "--" came before it; that "--" itself is consumed and gives nothing.
  std::optional<std::string> Word();

private:
  const std::vector<std::string>& m_args;
  std::size_t m_index = 0;
  bool m_wordsOnly = false;
};

struct ProgramInfo {
  std::string_view name; // "vexa-prefs"
  std::string_view help; // every flag, one line each, and the exit codes
};

// "NAME 0.1.0 (commit 1a2b3c4d5e6f)".
std::string VersionLine(std::string_view name);
// --help or -h anywhere prints `info.help` to `out`, --version the version
// line; either returns 0 for the program to end with. Nothing otherwise.
std::optional<int> RunStandardFlags(const ProgramInfo& info, const std::vector<std::string>& args, std::ostream& out);
std::optional<int> RunStandardFlags(const ProgramInfo& info, int argc, const char* const* argv, std::ostream& out);
// Prints the one-line usage error to `err`; returns kExitUsage.
int UsageFailure(const ProgramInfo& info, std::string_view message, std::ostream& err);

} // namespace Engine
