// vexa-abtest: developer commands for the A/B tests of a services
// configuration file (--config FILE, else assets/ServicesConfig.json of the
// game folder it runs in; never the installed defaults).
//   vexa-abtest default-ratio KEY [--config FILE]
// gives every variant of test KEY weight 1 and numbers the variants after
// the first from its name (Level_v1, x, y -> Level_v1, Level_v2, Level_v3).
#include "Engine/Platform/CommandLine.h"
#include "tools/abtest/DefaultRatioEdit.h"

#include <filesystem>
#include <iostream>

namespace {
constexpr const char* Usage =
    "usage: vexa-abtest default-ratio KEY [--config FILE]\n"
    "Gives every variant of the A/B test KEY weight 1 and numbers the variants after the first\n"
    "from its name (Level_v1, x, y become Level_v1, Level_v2, Level_v3), changing only those two\n"
    "lists of the file; a file already so is not written. FILE defaults to\n"
    "assets/ServicesConfig.json in the current folder (a game's folder).\n"
    "Exit codes: 0 done (the variants and weights are printed), 1 the edit failed, 2 bad arguments.\n";
constexpr const char* DefaultConfig = "assets/ServicesConfig.json";
} // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words;
  std::string config;
  try {
    const Engine::CommandLine commandLine = Engine::CommandLine::Parse(argc, argv);
    for (std::size_t i = 0; i < commandLine.rest.size(); ++i) {
      const std::string& arg = commandLine.rest[i];
      if (arg == "--config" && i + 1 < commandLine.rest.size()) config = commandLine.rest[++i];
      else if (arg.rfind("--config=", 0) == 0) config = arg.substr(9);
      else if (arg == "--help" || arg == "-h") return std::cout << Usage, 0;
      else if (arg.rfind("--", 0) == 0) throw std::invalid_argument("unknown option " + arg);
      else words.push_back(arg);
    }
    if (words.size() != 2 || words[0] != "default-ratio")
      throw std::invalid_argument("expected: default-ratio KEY");
    if (config.empty()) {
      if (!std::filesystem::exists(DefaultConfig))
        throw std::invalid_argument(std::string("no --config FILE, and no ") + DefaultConfig +
                                    " in the current folder");
      config = DefaultConfig;
    }
  } catch (const std::exception& e) {
    std::cerr << "vexa-abtest: " << e.what() << '\n' << Usage;
    return 2;
  }
  try {
    AbTestTool::SetDefaultRatio(config, words[1], std::cout);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "vexa-abtest: " << e.what() << '\n';
    return 1;
  }
}
