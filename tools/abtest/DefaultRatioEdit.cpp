// Finding the named test among the file's tests (each read through its
// described fields), applying the editing aid and splicing the two rewritten
// lists into the file's text, every other byte kept.
#include "tools/abtest/DefaultRatioEdit.h"

#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Engine/Json/JsonTextEdit.h"
#include "Engine/Platform/FileReplace.h"
#include "Services/ABTest/ABTestConfig.h"

#include <fstream>
#include <sstream>

namespace AbTestTool {

namespace {
constexpr std::string_view kTests = "abTestConfigs";

template <class T> std::string CompactJson(const T& value) {
  Engine::JsonWriter out;
  Engine::Json::Write(out, value);
  return out.Take();
}

// The file's test `keyName` and where its text lies; throws EditFailure for
// a test that cannot be read or when none has the name.
struct FoundTest {
  Vexa::ABTestConfig test;
  Engine::JsonText::Span span;
};

FoundTest FindTest(const std::string& path, std::string_view text, const std::string& keyName) {
  std::vector<Engine::JsonText::Span> elements;
  try {
    elements = Engine::JsonText::ArrayElements(text, kTests);
  } catch (const Engine::JsonError& e) {
    throw EditFailure(path + ": " + e.what());
  }
  std::optional<FoundTest> found;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    Vexa::ABTestConfig test;
    const std::string_view element = text.substr(elements[i].begin, elements[i].end - elements[i].begin);
    try {
      Engine::Json::FromJsonInto(element, test);
    } catch (const Engine::JsonError& e) {
      throw EditFailure(path + ": " + std::string(kTests) + "[" + std::to_string(i) + "]: " + e.what());
    }
    if (test.KeyName == keyName && !found) found = FoundTest{std::move(test), elements[i]};
  }
  if (!found) throw EditFailure(path + ": no A/B test named \"" + keyName + "\"");
  return std::move(*found);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EditFailure("cannot read " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The editing aid's refusal, which it logs, as the failure's text.
void ApplyDefaultRatio(const std::string& path, Vexa::ABTestConfig& test) {
  Engine::ScopedLogCapture capture;
  if (test.SetDefaultRatioAndAB()) return;
  const auto errors = capture->Texts(Engine::LogType::Error);
  throw EditFailure(path + ": test \"" + test.KeyName + "\": " + (errors.empty() ? "refused" : errors.front()));
}
} // namespace

bool SetDefaultRatio(const std::string& path, const std::string& keyName, std::ostream& out) {
  const std::string text = ReadFile(path);
  FoundTest found = FindTest(path, text, keyName);
  Vexa::ABTestConfig& test = found.test;
  const auto events = test.ListEventsAB;
  const auto ratios = test.ListRandomRatio;
  ApplyDefaultRatio(path, test);
  const bool changed = test.ListEventsAB != events || test.ListRandomRatio != ratios;
  if (changed) {
    const std::string_view element = std::string_view(text).substr(found.span.begin, found.span.end - found.span.begin);
    std::string edited = Engine::JsonText::ReplaceMember(element, "ListEventsAB", CompactJson(test.ListEventsAB));
    edited = Engine::JsonText::ReplaceMember(edited, "ListRandomRatio", CompactJson(test.ListRandomRatio));
    try {
      Engine::ReplaceFileContent(path, text.substr(0, found.span.begin) + edited + text.substr(found.span.end));
    } catch (const Engine::FileReplaceError& e) {
      throw EditFailure(e.what());
    }
  }
  for (std::size_t i = 0; i < test.ListEventsAB.size(); ++i)
    out << test.ListEventsAB[i] << '\t' << test.ListRandomRatio[i] << '\n';
  return changed;
}

} // namespace AbTestTool
