// vexa-abtest: developer commands for the A/B tests of a services
// configuration file (--config FILE, else assets/ServicesConfig.json of the
// game folder it runs in; never the installed defaults).
//   vexa-abtest default-ratio KEY [--config FILE]
// gives every variant of test KEY weight 1 and numbers the variants after
// the first from its name (Level_v1, x, y -> Level_v1, Level_v2, Level_v3).
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/ProgramArgs.h"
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
    "  --config FILE               the services configuration to edit\n"
    "Exit codes: 0 done (the variants and weights are printed), 1 the edit failed, 2 bad arguments.\n";
constexpr const char* DefaultConfig = "assets/ServicesConfig.json";
} // namespace

int main(int argc, char** argv) {
  static const std::string help = std::string(Usage) + std::string(Engine::kSharedFlagsHelp);
  const Engine::ProgramInfo program{"vexa-abtest", help};
  if (auto done = Engine::RunStandardFlags(program, argc, argv, std::cout)) return *done;
  std::vector<std::string> words;
  std::string config;
  try {
    const Engine::CommandLine commandLine = Engine::CommandLine::Parse(argc, argv);
    for (Engine::ArgReader reader(commandLine.rest); !reader.Done();) {
      if (auto v = reader.Value("--config")) config = *v;
      else if (auto word = reader.Word()) words.push_back(*word);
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
    return Engine::UsageFailure(program, e.what(), std::cerr);
  }
  try {
    AbTestTool::SetDefaultRatio(config, words[1], std::cout);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "vexa-abtest: " << e.what() << '\n';
    return 1;
  }
}
