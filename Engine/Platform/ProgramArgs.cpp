// Reading a program's own arguments, --help, --version and usage errors.
#include "Engine/Platform/ProgramArgs.h"

#include "Engine/Platform/detail/BuildCommit.h"
#include "Engine/Text/QuotedInput.h"

#include <cctype>
#include <ostream>

namespace Engine {

// Leaves the position alone when the name does not match, so a caller can try one name after
// another. After "--" it matches nothing, and every argument is left to Word.
bool ArgReader::Switch(std::string_view name) {
  if (Done() || m_wordsOnly) return false;
  const std::string& arg = Current();
  if (arg == name) {
    ++m_index;
    return true;
  }
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
    throw StartupError(std::string(name) + " takes no value");
  return false;
}

std::optional<std::string> ArgReader::Value(std::string_view name) {
  if (Done() || m_wordsOnly) return std::nullopt;
  const std::string& arg = Current();
  std::string value;
  if (arg == name) {
    // Both error cases throw before or after the move past the argument, but the reader is not
    // meant to go on after a StartupError.
    if (m_index + 1 >= m_args.size()) throw StartupError(std::string(name) + " needs a value");
    value = m_args[m_index + 1];
    m_index += 2;
  } else if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    ++m_index;
  } else {
    return std::nullopt;
  }
  if (value.empty()) throw StartupError(std::string(name) + " needs a value");
  return value;
}

// To be tried after Switch and Value, because an option they did not consume is an error here. It
// does not test Done, so an argument must be left.
std::optional<std::string> ArgReader::Word() {
  std::string arg = Current();
  ++m_index;
  // Only the first "--" is a separator; a later one is returned as a word. The empty result means
  // "read on", not the end of the arguments.
  if (!m_wordsOnly && arg == "--") {
    m_wordsOnly = true;
    return std::nullopt;
  }
  // A lone "-" and a negative number such as "-5" are words, while "-x" and "--x" are options. The
  // cast is needed because isalpha is undefined for negative char values.
  const bool looksLikeOption = arg.size() > 1 && arg[0] == '-' && (arg[1] == '-' || std::isalpha(static_cast<unsigned char>(arg[1])));
  if (!m_wordsOnly && looksLikeOption) throw StartupError("unknown option " + QuotedInput(arg));
  return arg;
}

std::string VersionLine(std::string_view name) {
  return std::string(name) + " " + VEXA_VERSION + " (commit " + detail::BuildCommit() + ")";
}

std::optional<int> RunStandardFlags(const ProgramInfo& info, const std::vector<std::string>& args, std::ostream& out) {
  for (const std::string& arg : args) {
    // What follows "--" is words, so a "--help" there is left for the program. Before it, the
    // first matching flag decides the output.
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      out << info.help;
      return 0;
    }
    if (arg == "--version") {
      out << VersionLine(info.name) << '\n';
      return 0;
    }
  }
  return std::nullopt;
}

std::optional<int> RunStandardFlags(const ProgramInfo& info, int argc, const char* const* argv, std::ostream& out) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return RunStandardFlags(info, args, out);
}

int UsageFailure(const ProgramInfo& info, std::string_view message, std::ostream& err) {
  err << info.name << ": " << message << '\n';
  return kExitUsage;
}

} // namespace Engine
