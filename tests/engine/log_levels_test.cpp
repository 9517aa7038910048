// Log levels and categories: the level text (--log-level, VEXA_LOG__LEVEL)
// and its errors, which lines each setting shows, how a line's category is
// found, that the stored switch still applies on top, and the optional
// timestamp in front of stderr and file lines.
#include "Engine/Core/Log.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/PlatformStartup.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

using namespace Engine;

namespace {
// Lines that reach an ordinary (non-capturing) sink.
class Collect final : public LogSink {
public:
  void Write(const LogLine& line) override { texts.push_back(line.text); }
  std::vector<std::string> texts;
};

// Log's sinks, levels, filter and timestamp switch outlive a test body, so a test that changes
// them declares one of these first. The destructor runs however the body ends, and being declared
// first it runs after the locals that follow it.
struct LogReset {
  ~LogReset() { Log::ResetToDefault(); }
};
} // namespace

TEST(LogLevels, CategoriesAreTheLeadingWord) {
  const struct {
    const char* text;
    const char* category;
  } cases[] = {{"EventController Awake", "EventController"},
               {"DataController: no ServicesController", "DataController"},
               {"Reloaded", "Reloaded"},
               {"Application.version 0.1.0", ""},
               {"  leading space", ""},
               {"", ""}};
  // A space, a colon or the end of the text closes the word. "Application.version 0.1.0" yields no
  // category because a dot follows its first word, and a leading space leaves no word at the
  // start.
  for (const auto& c : cases) EXPECT_EQ(LogCategoryOf(c.text), c.category) << c.text;
}

TEST(LogLevels, TheTextSetsALevelAndOverridesPerCategory) {
  // The bare "warning" is the level for lines whose category has no entry of its own. Audio is
  // named twice and the later entry wins: under "off" the Audio exception expected below would be
  // hidden.
  const LogLevels levels = LogLevels::Parse("warning,EventController=info,Audio=off,Audio=error");
  EXPECT_TRUE(levels.given);
  const struct {
    LogType type;
    const char* category;
    bool shown;
  } cases[] = {{LogType::Log, "", false},          {LogType::Warning, "", true},
               {LogType::Log, "EventController", true}, {LogType::Log, "Audio", false},
               {LogType::Warning, "Audio", false}, {LogType::Exception, "Audio", true}};
  for (const auto& c : cases) EXPECT_EQ(levels.Shows(c.type, c.category), c.shown) << c.category;
  // "off" ranks above every type, so even an exception is hidden.
  EXPECT_FALSE(LogLevels::Parse("off").Shows(LogType::Exception, ""));
  EXPECT_TRUE(LogLevels().Shows(LogType::Log, "")); // unset: everything

  const struct {
    const char* spec;
    const char* error;
  } bad[] = {{"loud", "\"loud\" is not info, warning, error, off or Category=level"},
             {"warning,Audio=quiet", "\"Audio=quiet\" is not info"},
             {"=info", "\"=info\" does not name a category"},
             {"a-b=info", "\"a-b=info\" does not name a category"},
             {"warning,", "\"\" is not info"},
             {"", "an empty level"}};
  for (const auto& c : bad) {
    try {
      LogLevels::Parse(c.spec);
      // Reached only when Parse did not throw. The failure is non-fatal, so the remaining specs
      // are still tried.
      ADD_FAILURE() << c.spec << " was accepted";
    } catch (const std::invalid_argument& e) {
      // The table may hold just part of a message, so this searches for it instead of comparing
      // the whole text.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.spec << ": " << e.what();
    }
  }
}

TEST(LogLevels, LinesPassTheLevelsAndTheStoredSwitch) {
  LogReset reset;
  auto sink = std::make_shared<Collect>();
  Log::ClearSinks();
  Log::AddSink(sink);
  auto capture = std::make_shared<CaptureSink>();
  Log::AddSink(capture);
  Log::SetLevels(LogLevels::Parse("warning,EventController=info"));
  Log::Info("EventController Awake");
  Log::Info("DataController: loaded");
  Log::Warning("DataController: late");
  // EventController=info alone would let the next line through; the filter drops it, so a line
  // must pass both checks.
  Log::SetFilter(LogFilter::WarningsAndAbove); // the stored switch still narrows
  Log::Info("EventController Start");
  // "DataController: loaded" is missing because its category has no entry and info is below the
  // general level, warning.
  EXPECT_EQ(sink->texts, (std::vector<std::string>{"EventController Awake", "DataController: late"}));
  EXPECT_EQ(capture->Lines().size(), 4u); // capturing sinks see every line
}

TEST(LogLevels, StartUpTakesTheFlagThenTheVariable) {
  LogReset reset;
  VexaTest::ScopedEnv settings("VEXA_SETTINGS", VexaTest::SourceDir() + "/assets/settings.json");
  const std::string data = VexaTest::MakeTempDir("log-start");
  // Gives what StartPlatform returns: false when start-up succeeded, otherwise the error text. The
  // arguments are taken by value so the data directory can be appended.
  auto start = [&](std::vector<std::string> args) {
    args.push_back("--data-dir=" + data);
    return StartPlatform(CommandLine::Parse(args));
  };
  {
    VexaTest::ScopedEnv level("VEXA_LOG__LEVEL", "error");
    EXPECT_FALSE(start({}));
    EXPECT_EQ(Log::GetLevels().level, LogLevel::Error);
    // The variable still says error here, so the level read next shows that the flag wins.
    EXPECT_FALSE(start({"--log-level", "warning"}));
    EXPECT_EQ(Log::GetLevels().level, LogLevel::Warning);
  }
  EXPECT_EQ(start({"--log-level=loud"}), "--log-level: \"loud\" is not info, warning, error, off or Category=level");
  {
    VexaTest::ScopedEnv level("VEXA_LOG__LEVEL", "Audio=");
    EXPECT_EQ(start({}), "VEXA_LOG__LEVEL: \"Audio=\" is not info, warning, error, off or Category=level");
  }
  {
    VexaTest::ScopedEnv time("VEXA_LOG__TIME", "yes");
    EXPECT_EQ(start({}), "VEXA_LOG__TIME must be 0 or 1, got \"yes\"");
  }
  EXPECT_FALSE(start({"--log-time"}));
  EXPECT_TRUE(Log::Timestamps());
}

TEST(LogLevels, TimestampsStartFileLinesInUtc) {
  LogReset reset;
  const std::string path = VexaTest::MakeTempDir("log-time") + "/log.txt";
  {
    auto file = std::make_shared<FileSink>(path);
    Log::ClearSinks();
    Log::AddSink(file);
    // Written through the same sink before the switch is set, which shows that timestamps apply
    // line by line and not from the sink's creation.
    Log::Info("untimed");
    Log::SetTimestamps(true);
    Log::Warning("timed");
    // Drops Log's reference to the sink; the test's own goes at the closing brace, before the file
    // is read back.
    Log::ClearSinks();
  }
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "[Log] untimed");
  // regex_match must cover the whole line, so nothing may precede the timestamp or follow the
  // text.
  EXPECT_TRUE(std::regex_match(second, std::regex(R"(20\d\d-[01]\d-[0-3]\dT[0-2]\d:[0-5]\d:[0-6]\d\.\d{3}Z \[Warning\] timed)")))
      << second;
}
