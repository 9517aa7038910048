// Parsing of the shared start-up flags.
#include "Engine/Platform/CommandLine.h"

#include "Engine/Text/QuotedInput.h"

#include <charconv>
#include <string_view>

namespace Engine {
namespace {
// Splits "--name=value" and fetches the value of "--name value".
class FlagReader {
public:
  // Keeps only a reference to the arguments, so the vector must outlive the reader. Current and
  // Take index it unchecked and may be called only while Done is false.
  explicit FlagReader(const std::vector<std::string>& args) : m_args(args) {}
  bool Done() const { return m_index >= m_args.size(); }
  const std::string& Current() const { return m_args[m_index]; }
  void Skip() { ++m_index; }

  // When the current argument is `name` (with or without "=value"), consumes
  // it and returns its value.
  std::optional<std::string> Take(std::string_view name) {
    // The view points into the vector, not into a copy, so it stays valid after m_index moves on.
    std::string_view arg = Current();
    if (arg == name) {
      // The next argument is taken as the value whatever it looks like; only the end of the list
      // counts as missing.
      if (m_index + 1 >= m_args.size()) throw StartupError(std::string(name) + " needs a value");
      m_index += 2;
      return NonEmpty(name, m_args[m_index - 1]);
    }
    // The length test guards the index behind it, and the '=' test keeps longer names apart:
    // "--seeds=4" starts with "--seed" but has 's' at index 6, so it is no match.
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
      ++m_index;
      return NonEmpty(name, std::string(arg.substr(name.size() + 1)));
    }
    return std::nullopt;
  }

private:
  static std::string NonEmpty(std::string_view name, std::string value) {
    if (value.empty()) throw StartupError(std::string(name) + " needs a value");
    return value;
  }

  const std::vector<std::string>& m_args;
  std::size_t m_index = 0;
};

std::int64_t ParseSeed(const std::string& text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" succeeds with end at 'x' and
  // only the second test refuses it. A number beyond 64 bits sets error instead.
  if (error != std::errc() || end != text.data() + text.size())
    throw StartupError("--seed needs an integer, got " + QuotedInput(text));
  return value;
}
} // namespace

// Each pass consumes at least one argument, which ends the loop. A flag given twice keeps its last
// value, and an argument such as "--editor=1" equals no switch and lands in rest.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine result;
  FlagReader reader(args);
  while (!reader.Done()) {
    if (auto v = reader.Take("--data-dir")) result.dataDir = std::move(*v);
    else if (auto v = reader.Take("--settings")) result.settingsFile = std::move(*v);
    else if (auto v = reader.Take("--platform")) result.platform = std::move(*v);
    else if (auto v = reader.Take("--seed")) result.seed = ParseSeed(*v);
    else if (auto v = reader.Take("--log-level")) result.logLevel = std::move(*v);
    else if (reader.Current() == "--log-time") {
      result.logTime = true;
      reader.Skip();
    }
    else if (reader.Current() == "--editor") {
      result.editor = true;
      reader.Skip();
    } else {
      result.rest.push_back(reader.Current());
      reader.Skip();
    }
  }
  return result;
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

} // namespace Engine
