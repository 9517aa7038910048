// Input: edges derived frame to frame, touch phases from a script, the
// record file's bytes, record then replay, refused and damaged files, the
// content hash, and frames that allocate nothing.
// vexa-test: alloc-counter
#include "Engine/Core/Log.h"
#include "Engine/Input/ContentHash.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/RecordingInputSource.h"
#include "Engine/Input/ReplayInputSource.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "support/AllocCounter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps each byte as stored. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // can be read straight afterwards.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class InputTest : public ::testing::Test {
protected:
  // Input is shared by the whole process, so the source and the previous frame of an earlier test
  // must be gone before the first edge is derived, and this test's source must not outlive it.
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  fs::path dir = VexaTest::MakeTempDir("input");
};

// A run with a bit of everything: a touch script, plus a callback moving the
// mouse, pressing button 2, adding a second finger and tapping keys.
std::shared_ptr<ScriptedInputSource> BusyScript() {
  auto script = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Pointer::Touch);
  script->Press({100, 200}).Hold(3).MoveTo({110, 190}).KeyDown(KeyCode::Return).Hold(2).Release().KeyUp(KeyCode::Return);
  // Button 2 is down for one frame in four (1, 5, 9 and so on), so each press makes a new down
  // edge. Finger 7 is there for frames 5 to 8 and then vanishes without an Ended phase, which a
  // recording must keep as it is.
  script->SetFrameCallback([](std::int64_t frame, double, InputFrame& out) {
    out.mousePosition = {static_cast<float>(frame) * 1.5f, 720.0f - static_cast<float>(frame)};
    out.SetMouseButton(2, frame % 4 == 1);
    if (frame % 3 == 0) out.SetKey(KeyCode::F12, true);
    if (frame >= 5 && frame < 9) out.AddTouch({7, {float(frame), 3.25f}, frame == 5 ? TouchPhase::Began : TouchPhase::Moved});
  });
  return script;
}

} // namespace

// Each script step takes one frame, so the table below has a row per step and one more for the
// time after the script. Without a Pointer argument the script drives mouse button 0 and no
// touches.
TEST_F(InputTest, MouseAndKeyEdgesLastOneFrame) {
  auto script = std::make_shared<ScriptedInputSource>();
  script->Press({10, 20}).Hold(1).KeyDown(KeyCode::Space).MoveTo({30, 40}).KeyUp(KeyCode::Space).Release().Hold(1);
  Input::SetSource(script);

  struct Expect { bool held, down, up; Vec2 pos; bool key, keyDown, keyUp; };
  const Expect frames[] = {
      {true, true, false, {10, 20}, false, false, false},  // Press
      {true, false, false, {10, 20}, false, false, false}, // Hold
      {true, false, false, {10, 20}, true, true, false},   // KeyDown
      {true, false, false, {30, 40}, true, false, false},  // MoveTo
      {true, false, false, {30, 40}, false, false, true},  // KeyUp
      {false, false, true, {30, 40}, false, false, false}, // Release
      {false, false, false, {30, 40}, false, false, false},
      {false, false, false, {30, 40}, false, false, false}, // script over: stays
  };
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    // Moves to the next frame. An edge is the difference to the frame before: the key is down in
    // row 3 and up in row 4, so only row 4 has `keyUp`, and by row 5 it is gone.
    Input::BeginFrame(1.0 / 60);
    const Expect& e = frames[i];
    EXPECT_EQ(Input::GetMouseButton(0), e.held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
    EXPECT_EQ(Input::mousePosition(), (Vec3{e.pos.x, e.pos.y, 0}));
    EXPECT_EQ(Input::GetKey(KeyCode::Space), e.key);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), e.keyDown);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), e.keyUp);
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
  }
  EXPECT_TRUE(script->Finished());
  // Queries outside the known buttons and keys answer false instead of failing, unlike GetTouch,
  // which throws.
  for (int b : {-1, 3, 99}) EXPECT_FALSE(Input::GetMouseButton(b) || Input::GetMouseButtonUp(b));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(200)));
}

TEST_F(InputTest, TouchPhasesFromAScript) {
  auto script = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Pointer::Touch);
  // The second MoveTo goes where the finger already is, so that frame must be Stationary and not
  // Moved. Release still reports the finger once, as Ended at its last position; it is gone one
  // frame later.
  script->Press({5, 6}).Hold(1).MoveTo({7, 8}).MoveTo({7, 8}).Release();
  Input::SetSource(script);

  struct Expect { int count; TouchPhase phase; Vec2 pos; };
  const Expect frames[] = {
      {1, TouchPhase::Began, {5, 6}},      {1, TouchPhase::Stationary, {5, 6}},
      {1, TouchPhase::Moved, {7, 8}},      {1, TouchPhase::Stationary, {7, 8}},
      {1, TouchPhase::Ended, {7, 8}},      {0, {}, {}},
  };
  for (std::size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    Input::BeginFrame(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), frames[i].count);
    if (frames[i].count) {
      EXPECT_EQ(Input::GetTouch(0).phase, frames[i].phase);
      EXPECT_EQ(Input::GetTouch(0).position, frames[i].pos);
    }
    EXPECT_FALSE(Input::GetMouseButton(0)); // a touch script leaves the mouse alone
  }
  // The last frame had no touches, so even index 0 is out of range.
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);

  InputFrame full;
  for (int i = 0; i < InputFrame::kMaxTouches; ++i) EXPECT_TRUE(full.AddTouch({i, {}, TouchPhase::Began}));
  // A full frame refuses another touch and keeps those it has; the count does not move.
  EXPECT_FALSE(full.AddTouch({99, {}, TouchPhase::Began}));
  EXPECT_EQ(full.touchCount, InputFrame::kMaxTouches);
}

TEST_F(InputTest, RecordFileBytesAreExact) {
  RecordHeader header;
  // Each byte of the seed and of the hash is different, so a wrong byte order shows in the file.
  // Numbers are stored lowest byte first.
  header.seed = 0x0102030405060708ull;
  header.contentHash = 0x1122334455667788ull;
  header.startOptions = "-x";
  InputFrame frame;
  frame.mousePosition = {1.5f, -2.0f};
  frame.mouseButtons = 0b101;
  frame.AddTouch({3, {4.0f, 8.0f}, TouchPhase::Moved});
  frame.SetKey(KeyCode::A, true);
  frame.SetKey(KeyCode::Escape, true);

  fs::path file = dir / "exact.vxrec";
  RecordWriter writer;
  ASSERT_TRUE(writer.Open(file, header));
  ASSERT_TRUE(writer.Write(0.5, frame));
  // Closed before the file is read back, so that no bytes are still held in a buffer.
  writer.Close();

  // The header takes 28 bytes plus the options, here 30, and the frame 48: 19 fixed bytes, 13 for
  // its one touch and 16 for the keys. Key n is bit n % 8 of byte n / 8, so 37 is bit 5 of byte 4,
  // 0x20. Changing this layout makes existing recordings unreadable unless the version changes
  // too.
  const unsigned char expected[] = {
      'V', 'X', 'R', 'C', 1, 0, 0, 0,                 // magic, version
      8, 7, 6, 5, 4, 3, 2, 1,                         // seed
      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, // content hash
      2, 0, 0, 0, '-', 'x',                           // start options
      'F', 0, 0, 0, 0, 0, 0, 0xe0, 0x3f,              // tag, delta 0.5
      0, 0, 0xc0, 0x3f, 0, 0, 0, 0xc0,                // mouse 1.5, -2
      5, 1,                                           // buttons, touch count
      3, 0, 0, 0, 1, 0, 0, 0x80, 0x40, 0, 0, 0, 0x41, // finger 3, Moved, 4, 8
      0x02, 0, 0, 0, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // keys A (1), Escape (37)
  };
  EXPECT_EQ(ReadBytes(file), std::string(reinterpret_cast<const char*>(expected), sizeof expected));

  RecordReader reader;
  ASSERT_TRUE(reader.Open(file)) << reader.Error();
  EXPECT_EQ(reader.Header().seed, header.seed);
  EXPECT_EQ(reader.Header().startOptions, "-x");
  double delta = 0;
  InputFrame back;
  ASSERT_EQ(reader.Next(delta, back), RecordReader::Result::Frame);
  EXPECT_EQ(delta, 0.5);
  EXPECT_EQ(back, frame);
  EXPECT_EQ(reader.Next(delta, back), RecordReader::Result::End);
}

TEST_F(InputTest, ReplayGivesTheRecordedFramesAndDeltas) {
  fs::path file = dir / "run.vxrec";
  RecordHeader header{RecordHeader::kVersion, 42, 0xfeedull, "--level 3 --autoplay"};
  // The recorder wraps the script: Input polls the recorder, which passes the script's frames on
  // and writes them to the file.
  auto recorder = RecordingInputSource::Open(BusyScript(), file, header);
  ASSERT_TRUE(recorder);
  Input::SetSource(recorder);

  constexpr int kFrames = 40;
  std::vector<InputFrame> seen;
  std::vector<double> deltas;
  std::vector<int> downFrames;
  for (int i = 0; i < kFrames; ++i) {
    // Each frame gets its own delta, from about 0.0167 up to about 0.0311, so a replay that was
    // one frame off or used a fixed step would fail the comparison.
    double dt = 1.0 / 60 + i * 0.00037;
    Input::BeginFrame(dt);
    seen.push_back(Input::Current());
    deltas.push_back(dt);
    if (Input::GetMouseButtonDown(2)) downFrames.push_back(i);
  }
  EXPECT_EQ(recorder->FramesWritten(), kFrames);
  // Input has to let go of the recorder first; the reset of the local pointer then drops the last
  // reference.
  Input::Reset();
  recorder.reset(); // closes the file

  auto replay = ReplayInputSource::Open(file, 0xfeedull);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->Header().seed, 42u);
  EXPECT_EQ(replay->Header().startOptions, "--level 3 --autoplay");
  Input::SetSource(replay);
  std::vector<int> replayedDownFrames;
  int frame = 0;
  // NextDelta comes before BeginFrame in each round: it steps to the next recorded frame and gives
  // its delta, and BeginFrame then polls that frame. It returns nothing at the end.
  while (auto dt = replay->NextDelta()) {
    ASSERT_LT(frame, kFrames);
    // Exact equality is right here, because the file stores the delta as a full 8-byte double.
    EXPECT_EQ(*dt, deltas[static_cast<std::size_t>(frame)]);
    Input::BeginFrame(*dt);
    EXPECT_EQ(Input::Current(), seen[static_cast<std::size_t>(frame)]) << "frame " << frame;
    if (Input::GetMouseButtonDown(2)) replayedDownFrames.push_back(frame);
    ++frame;
  }
  EXPECT_EQ(frame, kFrames);
  // Edges are not in the file. They come out the same because they are derived again from equal
  // frames.
  EXPECT_EQ(replayedDownFrames, downFrames);
  EXPECT_TRUE(replay->AtEnd());
  Input::BeginFrame(1.0 / 60); // past the end: no input
  EXPECT_EQ(Input::Current(), InputFrame{});
}

TEST_F(InputTest, RefusedFilesLogOneLine) {
  fs::path good = dir / "good.vxrec";
  {
    RecordWriter writer;
    ASSERT_TRUE(writer.Open(good, {RecordHeader::kVersion, 1, 0xabcull, "opts"}));
    ASSERT_TRUE(writer.Write(0.016, InputFrame{}));
  }
  const std::string bytes = ReadBytes(good);
  // Byte 4 is the lowest byte of the version, which follows the 4-byte magic.
  std::string otherVersion = bytes;
  otherVersion[4] = 9;
  std::string hugeOptions = bytes;
  // Byte 27 is the highest byte of the options' length, so 4 becomes 0x7f000004, close to 2 GiB.
  // The expected reason is the 1 MiB limit and not a short file, so the length must be checked
  // before that many bytes are asked for.
  hugeOptions[27] = 0x7f;

  // "cut-header" ends inside the content hash and "cut-options" after two of the four option
  // characters. "not-a-record" has only 14 bytes, fewer than any header, and must still be named
  // for its wrong magic.
  struct Case { const char* name; std::string content; std::uint64_t hash; const char* reason; };
  const Case cases[] = {
      {"other-hash", bytes, 0xabdull,
       "recorded with content hash 0x0000000000000abc, this run has 0x0000000000000abd"},
      {"empty", "", 0xabcull, "the header is cut short"},
      {"cut-header", bytes.substr(0, 20), 0xabcull, "the header is cut short"},
      {"cut-options", bytes.substr(0, 30), 0xabcull, "the header is cut short"},
      {"not-a-record", "{\"frames\": []}", 0xabcull, "not a record file"},
      {"other-version", otherVersion, 0xabcull, "record format version 9 (this build reads version 1)"},
      {"huge-options", hugeOptions, 0xabcull, "the header's start options are longer than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = dir / (std::string(c.name) + ".vxrec");
    WriteBytes(file, c.content);
    ScopedLogCapture cap;
    EXPECT_EQ(ReplayInputSource::Open(file, c.hash), nullptr);
    ASSERT_EQ(cap->Lines().size(), 1u);
    EXPECT_EQ(cap->Lines()[0].type, LogType::Error);
    EXPECT_EQ(cap->Lines()[0].text, "replay " + file.string() + " refused: " + c.reason);
  }
  ScopedLogCapture cap;
  EXPECT_EQ(ReplayInputSource::Open(dir / "missing.vxrec", 0xabcull), nullptr);
  EXPECT_EQ(cap->Lines().size(), 1u);
  // On Linux /dev/full can be opened, but writes to it fail for lack of space, which tests the
  // write and not the opening.
  EXPECT_EQ(RecordingInputSource::Open(nullptr, "/dev/full", {}), nullptr); // the header cannot be written
  EXPECT_EQ(cap->Lines().size(), 2u);
  EXPECT_TRUE(cap->ContainsSubstring("input recording /dev/full: write failed"));
}

TEST_F(InputTest, DamagedFramesEndTheReplaySafely) {
  fs::path file = dir / "five.vxrec";
  {
    auto recorder = RecordingInputSource::Open(BusyScript(), file, {RecordHeader::kVersion, 0, 7, ""});
    ASSERT_TRUE(recorder);
    InputFrame scratch;
    for (int i = 0; i < 7; ++i) {
      // Each poll starts from a blank frame, as AddTouch appends to the touches already there.
      scratch.Clear();
      recorder->Poll(0.02, scratch);
    }
  }
  // Frame sizes vary with their touches: find where each frame starts.
  std::vector<std::size_t> starts;
  {
    const std::string bytes = ReadBytes(file);
    // The fixed header with empty options: magic, version, seed, content hash and options length,
    // 28 bytes together.
    std::size_t at = 4 + 4 + 8 + 8 + 4;
    while (at < bytes.size()) {
      starts.push_back(at);
      // Tag, delta, mouse and buttons take 18 bytes, so the touch count is at offset 18. A frame
      // has 35 bytes without touches, 48 with one and 61 with two. The cast keeps the count from
      // being read as negative.
      at += 1 + 8 + 8 + 1 + 1 + static_cast<unsigned char>(bytes[at + 18]) * 13 + 16;
    }
    ASSERT_EQ(starts.size(), 7u);
    ASSERT_EQ(at, bytes.size());
  }
  const std::string bytes = ReadBytes(file);
  auto patched = [&](std::size_t at, char value) {
    std::string b = bytes;
    b[at] = value;
    return b;
  };
  // `played` counts the whole frames before the damage. A cut on a frame boundary looks like a
  // normal end and gives no warning. "bad-delta" changes the top byte of the double, which makes
  // 0.02 a huge negative number; "bad-phase" changes the byte after the first touch's 4-byte
  // finger id.
  struct Case { const char* name; std::string content; int played; const char* warning; };
  const Case cases[] = {
      {"whole", bytes, 7, nullptr},
      {"cut-at-frame-boundary", bytes.substr(0, starts[4]), 4, nullptr},
      {"cut-in-fixed-part", bytes.substr(0, starts[3] + 5), 3, "frame 3 is cut short"},
      {"cut-in-keys", bytes.substr(0, starts[6] - 3), 5, "frame 5 is cut short"},
      {"bad-tag", patched(starts[2], 'X'), 2, "frame 2 does not start with a frame tag"},
      {"bad-delta", patched(starts[1] + 8, '\xff'), 1, "frame 1 has an impossible delta"},
      {"many-touches", patched(starts[4] + 18, 11), 4, "frame 4 has too many touches"},
      {"bad-phase", patched(starts[0] + 19 + 4, 4), 0, "frame 0 has an unknown touch phase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path damaged = dir / (std::string(c.name) + ".vxrec");
    WriteBytes(damaged, c.content);
    ScopedLogCapture cap;
    auto replay = ReplayInputSource::Open(damaged, 7);
    // Opening succeeds because the header is intact; damage is found only when the replay gets to
    // that frame.
    ASSERT_TRUE(replay);
    InputFrame frame;
    int played = 0;
    // The bound of 100 keeps a reader that never reports the end from hanging the test.
    for (; replay->NextDelta() && played < 100; ++played) replay->Poll(0, frame);
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(replay->FramesPlayed(), c.played);
    frame.Clear();
    // Polling after the end, whether normal or by damage, must leave a blank frame blank.
    replay->Poll(0, frame);
    EXPECT_EQ(frame, InputFrame{});
    if (!c.warning) {
      EXPECT_TRUE(cap->Lines().empty());
      continue;
    }
    ASSERT_EQ(cap->Lines().size(), 1u);
    // A warning and not an error, since the frames before the damage have been played.
    EXPECT_EQ(cap->Lines()[0].type, LogType::Warning);
    EXPECT_EQ(cap->Lines()[0].text, "replay " + damaged.string() + ": " + c.warning + "; the replay ends after " +
                                        std::to_string(c.played) + " frames");
  }
}

TEST_F(InputTest, ContentHashTellsContentApart) {
  fs::path a = dir / "a.json", b = dir / "b.json";
  WriteBytes(a, "{\"level\": 1}");
  WriteBytes(b, "{\"level\": 2}");
  const auto base = HashContents({a, b}, "settings");
  EXPECT_EQ(HashContents({a, b}, "settings"), base);
  // The order of the files counts, and so does the settings text.
  EXPECT_NE(HashContents({b, a}, "settings"), base);
  EXPECT_NE(HashContents({a, b}, "settings2"), base);
  // Joined together, both sides are "abc"; they differ because the hash also takes in where each
  // piece ends.
  EXPECT_NE(ContentHash().AddBytes("ab").AddBytes("c").Value(), ContentHash().AddBytes("a").AddBytes("bc").Value());
  // A file counts by its bytes and not by its path, so moving content does not change the hash.
  EXPECT_EQ(ContentHash().AddBytes("{\"level\": 1}").Value(), [&] {
    ContentHash h;
    h.AddFile(a);
    return h.Value();
  }());

  ScopedLogCapture cap;
  ContentHash missing;
  EXPECT_FALSE(missing.AddFile(dir / "nope"));
  // A file that cannot be read still changes the value, so a run with a missing file does not pass
  // for one that never listed it.
  EXPECT_NE(missing.Value(), ContentHash().Value());
  EXPECT_NE(HashContents({a, dir / "nope"}), HashContents({a}));
  EXPECT_EQ(cap->Texts(LogType::Error).size(), 1u);
}

TEST_F(InputTest, FramesAllocateNothing) {
  fs::path file = dir / "alloc.vxrec";
  auto script = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Pointer::Touch);
  // The hold outlasts the 301 frames polled here, so the measured frames all have a finger down.
  script->Press({1, 2}).Hold(500).MoveTo({3, 4}).KeyDown(KeyCode::W).Release();
  auto recorder = RecordingInputSource::Open(script, file, {});
  ASSERT_TRUE(recorder);
  Input::SetSource(recorder);
  // The first frame stays outside the count, so setup done once is not charged to the later
  // frames.
  Input::BeginFrame(0.016);
  {
    VexaTest::AllocationScope scope;
    for (int i = 0; i < 300; ++i) Input::BeginFrame(0.016);
    EXPECT_EQ(scope.Count(), 0u);
  }
  Input::Reset();
  recorder.reset();

  auto replay = ReplayInputSource::Open(file, 0);
  ASSERT_TRUE(replay);
  Input::SetSource(replay);
  VexaTest::AllocationScope scope;
  // The file has 301 frames and this reads 300, so the fallback delta is not reached. Unlike
  // above, the first frame is counted too.
  for (int i = 0; i < 300; ++i) Input::BeginFrame(replay->NextDelta().value_or(0.016));
  EXPECT_EQ(scope.Count(), 0u);
}
