// Application facts: which web addresses may be opened, how they reach the
// opener (and xdg-open, as one argument, never through a shell), and the
// editor and platform start-up settings.
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/CommandLine.h"
#include "Engine/Platform/WebAddress.h"
#include "support/ScopedEnv.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace Engine;
using VexaTest::ScopedEnv;
namespace fs = std::filesystem;

// Application keeps its state in statics shared by the whole process. TearDown runs even after a
// failed ASSERT, so an opener, platform or quit request set by one test does not reach the next;
// the default opener test depends on that.
class ApplicationTest : public ::testing::Test {
protected:
  void TearDown() override { Application::Reset(); }
};

TEST(WebAddress, AcceptsOnlyHttpAndHttpsWithAHost) {
  // Covers an upper-case scheme, a bracketed IPv6 host with a port, and shell characters in the
  // query, which are legal here because the address is never parsed by a shell.
  for (const char* good : {"https://www.vexa-game.net/privacy-policy", "http://127.0.0.1:8080/x?y=1#z",
                           "HTTPS://Host.Example", "http://[::1]:80/", "https://a.example/?q=$(id);x"})
    EXPECT_TRUE(IsWebAddress(good)) << good;
  // The refusals cover a missing or different scheme, an empty host, user information, an empty
  // port or one above 65535 (99999), spaces and control characters, and an unclosed IPv6 bracket.
  for (const char* bad : {"", "www.vexa-game.net", "ftp://host/file", "file:///etc/passwd",
                          "javascript:alert(1)", "https://", "https:///path", "http://:80/",
                          "http://user:pw@host/", "http://host:99999/", "http://host:/", "http://a b/",
                          "http://host/\n", "http://[::1/", "mailto:someone@host"})
    EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

TEST_F(ApplicationTest, OpenURLHandsCheckedAddressesToTheOpener) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& a) {
    opened.push_back(a);
    return true;
  });
  ScopedLogCapture capture;
  EXPECT_TRUE(Application::OpenURL("https://www.vexa-game.net/privacy-policy"));
  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Application::OpenURL("https://x.example/\x1b[2J"));
  // The opener saw just the accepted address: a refusal returns false before the opener is called
  // and logs one warning.
  EXPECT_EQ(opened, std::vector<std::string>{"https://www.vexa-game.net/privacy-policy"});
  const auto warnings = capture->Texts(LogType::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "OpenURL: refused address \"file:///etc/passwd\"");
  // The escape byte 0x1b appears as a question mark, so a refused address cannot send a control
  // sequence to the terminal through the log.
  EXPECT_EQ(warnings[1], "OpenURL: refused address \"https://x.example/?[2J\"");
}

// The default opener runs xdg-open from PATH; a stand-in records its
// arguments, which proves the address arrives whole, as one argument.
TEST_F(ApplicationTest, DefaultOpenerPassesTheAddressAsOneArgument) {
  const fs::path bin = VexaTest::MakeTempDir("bin");
  const fs::path record = bin / "record.txt";
  {
    std::ofstream script(bin / "xdg-open");
    // The script writes the argument count and the first argument to a temporary name, then
    // renames it. The record thus exists only once it is complete, which is what the wait below
    // relies on.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\n"
           << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
  }
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");

  // A shell would split this at the semicolon and run touch, leaving a file named pwned in the
  // working directory, hence the last check of this test.
  const std::string address = "https://a.example/p?x=1;touch${IFS}pwned&y=$(id)";
  ASSERT_TRUE(Application::OpenURL(address));
  // Waits for the child process to finish writing, not for a timer.
  for (int i = 0; i < 500 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // After about 5 s (500 waits of 10 ms) without a record, the stream fails to open and the
  // comparison fails on empty text, so the test cannot hang.
  std::ifstream in(record);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "1\n" + address + "\n");
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(ApplicationTest, ConfigureReadsEditorAndPlatform) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> editorEnv, platformEnv;
    bool editor;
    RuntimePlatform platform;
  } cases[] = {
      {{}, std::nullopt, std::nullopt, false, RuntimePlatform::Linux},
      {{"--editor"}, std::nullopt, std::nullopt, true, RuntimePlatform::Linux},
      {{}, "1", "Android", true, RuntimePlatform::Android},
      {{}, "0", "ios", false, RuntimePlatform::IOS},
      {{"--platform=linux"}, std::nullopt, "ios", false, RuntimePlatform::Linux},
  };
  // There is no Reset between rows, so Configure must overwrite earlier results: the fourth row
  // expects the editor off right after the third turned it on. The last row shows the command line
  // winning over the environment, linux against ios.
  for (const auto& c : cases) {
    ScopedEnv editor("VEXA_EDITOR", c.editorEnv);
    ScopedEnv platform("VEXA_PLATFORM", c.platformEnv);
    Application::Configure(CommandLine::Parse(c.args));
    EXPECT_EQ(Application::IsEditor(), c.editor);
    EXPECT_EQ(Application::Platform(), c.platform);
    EXPECT_EQ(Application::IsMobilePlatform(), c.platform != RuntimePlatform::Linux);
  }
  {
    // The inner scope restores VEXA_EDITOR before the platform check below; otherwise that check
    // could throw because of this value and prove nothing about "windows".
    ScopedEnv editor("VEXA_EDITOR", "yes");
    EXPECT_THROW(Application::Configure(CommandLine{}), StartupError);
  }
  EXPECT_THROW(Application::Configure(CommandLine::Parse({"--platform", "windows"})), StartupError);
}

TEST_F(ApplicationTest, ResetRestoresTheStartUpFacts) {
  // The quit flag and frame rate are moved off their start-up values first, so the checks after
  // Reset cannot pass merely because nothing had changed.
  Application::RequestQuit();
  Application::SetTargetFrameRate(60);
  Application::SetUrlOpener([](const std::string&) { return true; });
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::Reset();
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  EXPECT_FALSE(Application::Version().empty());
}
