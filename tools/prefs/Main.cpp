// vexa-prefs: inspects and edits the stored preferences of a data folder
// through the plain, device and editor stores.
#include "Engine/Core/Log.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "Engine/Platform/ProgramArgs.h"
#include "tools/prefs/PrefsArguments.h"
#include "tools/prefs/PrefsCommands.h"

#include <iostream>

#include <string>

int main(int argc, char** argv) {
  using namespace PrefsTool;
  static const std::string help = std::string(Usage) + Help + std::string(Engine::kSharedFlagsHelp);
  const Engine::ProgramInfo program{"vexa-prefs", help};
  if (auto done = Engine::RunStandardFlags(program, argc, argv, std::cout)) return *done;
  PrefsArguments args;
  Engine::CommandLine commandLine;
  try {
    commandLine = Engine::CommandLine::Parse(argc, argv);
    args = PrefsArguments::Parse(commandLine.rest);
  } catch (const std::exception& e) {
    return Engine::UsageFailure(program, e.what(), std::cerr);
  }
  if (args.command == Command::Help) return RunCommand(args, std::cout, std::cerr);
  // Reads never wait for the game; writes refuse while it holds the folder.
  const Engine::PlatformOptions options{.readOnlyData = args.ReadsOnly(), .lockData = !args.ReadsOnly()};
  if (const auto error = Engine::StartPlatform(commandLine, options)) {
    std::cerr << "vexa-prefs: " << *error << '\n';
    return 2;
  }
  try {
    return RunCommand(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "vexa-prefs: " << e.what() << '\n';
    return 1;
  }
}
