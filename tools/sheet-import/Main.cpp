// vexa-sheet-import: fills a configuration asset's list of records from a
// sheet or a CSV file, or writes the list as CSV. Runs as the editor.
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "Engine/Platform/ProgramArgs.h"
#include "tools/sheet-import/AssetFile.h"
#include "tools/sheet-import/SheetImportCommands.h"

#include <iostream>

#include <string>

int main(int argc, char** argv) {
  using namespace SheetImportTool;
  static const std::string help =
      std::string(Usage) + "Known asset files: " + KnownAssetNames() + "\n" + std::string(Engine::kSharedFlagsHelp);
  const Engine::ProgramInfo program{"vexa-sheet-import", help};
  if (auto done = Engine::RunStandardFlags(program, argc, argv, std::cout)) return *done;
  SheetImportArguments args;
  Engine::CommandLine commandLine;
  try {
    commandLine = Engine::CommandLine::Parse(argc, argv);
    args = SheetImportArguments::Parse(commandLine.rest);
  } catch (const std::exception& e) {
    return Engine::UsageFailure(program, e.what(), std::cerr);
  }
  if (args.help) {
    std::cout << help;
    return 0;
  }
  commandLine.editor = true; // the import fills assets, which only the editor does
  if (const auto error = Engine::StartPlatform(commandLine, {.noData = true})) {
    std::cerr << "vexa-sheet-import: " << *error << '\n';
    return 2;
  }
  try {
    if (args.lists) return RunLists(args, std::cout);
    return args.exportCsv ? RunExport(args, std::cout) : RunImport(args, std::cout);
  } catch (const std::invalid_argument& e) {
    return Engine::UsageFailure(program, e.what(), std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "vexa-sheet-import: " << e.what() << '\n';
    return 1;
  }
}
