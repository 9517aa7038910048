// The log's filter, its sinks, and the capture sink that sees filtered lines.
#include "Engine/Core/Log.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

TEST(Log, CaptureSeesLinesTheFilterDrops) {
  ScopedLogCapture capture;
  // Room for two lines, fewer than the three that pass the filter, so the oldest of them has to be
  // dropped.
  auto ring = std::make_shared<RingBufferSink>(2);
  Log::AddSink(ring);
  Log::SetFilter(LogFilter::WarningsAndAbove);
  Log::Info("plain");
  Log::Warning("warn");
  Log::Error("err");
  Log::Assert(true, "never");
  Log::Assert(false, "assert");
  // The filter is shared by the whole process and must be put back, or later tests would lose
  // lines.
  Log::SetFilter(LogFilter::Everything);
  Log::RemoveSink(ring);

  EXPECT_TRUE(capture->Contains("plain"));
  EXPECT_FALSE(capture->Contains("never"));
  // The four are plain, warn, err and assert; an assertion that holds logs nothing.
  ASSERT_EQ(capture->Lines().size(), 4u);
  EXPECT_EQ(capture->Lines()[3].type, LogType::Assert);
  auto kept = ring->Lines(); // bounded, and the plain line never reached it
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].text, "err");
  EXPECT_EQ(kept[1].text, "assert");
}

TEST(Log, FileSinkAppendsPassingLinesWithTheirKind) {
  const std::string path = VexaTest::MakeTempDir("log") + "/vexa.log";
  ScopedLogCapture capture;
  {
    // The test's own pointer to the sink ends with this block, before the file is read.
    auto file = std::make_shared<FileSink>(path);
    ASSERT_TRUE(file->IsOpen());
    Log::AddSink(file);
    Log::SetFilter(LogFilter::WarningsAndAbove);
    Log::Info("hidden on devices");
    Log::Error("disk full");
    Log::SetFilter(LogFilter::Everything);
    Log::RemoveSink(file);
  }
  std::ifstream in(path);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One line, with its kind in brackets and a line break at the end.
  EXPECT_EQ(all, "[Error] disk full\n");
}
