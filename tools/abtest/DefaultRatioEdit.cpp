// Reading the configuration as an ordered document, applying the editing aid
// to the named test through its described fields, and writing the file back
// through a temporary file.
#include "tools/abtest/DefaultRatioEdit.h"

#include "Engine/Json/Json.h"
#include "Services/ABTest/ABTestConfig.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace AbTestTool {

namespace {
using Document = nlohmann::ordered_json;

// Returns the first entry with that name as a pointer into `document`, so assigning through it
// edits the document itself. It is null when the list is missing, is not an array or has no match.
nlohmann::ordered_json* FindTest(Document& document, const std::string& keyName) {
  auto tests = document.find("abTestConfigs");
  if (tests == document.end() || !tests->is_array()) return nullptr;
  for (auto& test : *tests)
    if (test.is_object() && test.value("KeyName", std::string()) == keyName) return &test;
  return nullptr;
}

// The target is replaced only by the final rename, so a failed write leaves the old file as it
// was.
bool WriteFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    // The enclosing block closes the file before it is renamed.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!(file << text) || !file.flush()) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}
} // namespace

int SetDefaultRatio(const std::string& path, const std::string& keyName, std::ostream& out, std::ostream& err) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    err << "cannot read " << path << '\n';
    return 2;
  }
  std::ostringstream text;
  text << file.rdbuf();
  Document document;
  try {
    document = Document::parse(text.str());
  } catch (const std::exception& e) {
    err << path << ": not valid JSON: " << e.what() << '\n';
    return 2;
  }
  Document* entry = FindTest(document, keyName);
  if (!entry) {
    err << path << ": no A/B test named \"" << keyName << "\"\n";
    return 1;
  }
  Vexa::ABTestConfig test;
  try {
    // The entry passes through text to fill the typed test, which is a separate copy. A refused
    // edit therefore never touches the document.
    Engine::Json::FromJsonInto(entry->dump(), test);
  } catch (const std::exception& e) {
    err << path << ": test \"" << keyName << "\": " << e.what() << '\n';
    return 2;
  }
  if (!test.SetDefaultRatioAndAB()) return 1; // the reason is on the log
  (*entry)["ListEventsAB"] = test.ListEventsAB;
  (*entry)["ListRandomRatio"] = test.ListRandomRatio;
  // Only the two lists were assigned, but the whole document is written again with two-space
  // indentation, so the file's original spacing is not kept.
  if (!WriteFile(path, document.dump(2) + "\n")) {
    err << "cannot write " << path << '\n';
    return 2;
  }
  for (std::size_t i = 0; i < test.ListEventsAB.size(); ++i)
    out << test.ListEventsAB[i] << '\t' << test.ListRandomRatio[i] << '\n';
  return 0;
}

} // namespace AbTestTool
