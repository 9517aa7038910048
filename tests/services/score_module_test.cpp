// Best scores against the leaderboard: the high and low reconciliation tables,
// new bests, submissions and their callbacks, over the plain store and the
// in-memory leaderboard.
#include "Engine/Prefs/PlayerPrefs.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "Services/Score/LeaderBoardMock.h"
#include "Services/Score/ScoreModule.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Vexa;

namespace {

constexpr const char* kBoard = "best";

class ScoreModuleTest : public ::testing::Test {
protected:
  // Runs after the members are built and clears the store before the test body, so no score from
  // an earlier test is seen.
  ScoreModuleTest() { Engine::PlayerPrefs::Use(nullptr); }
  ~ScoreModuleTest() override { Engine::PlayerPrefs::Use(nullptr); }

  // Zero means the score is left absent, not stored as 0. Nothing is removed either, so a caller
  // that wants a fresh start clears the store and the board first.
  void Given(int local, int server, const char* board = kBoard) {
    if (local) store->SetInt(board, local);
    if (server) board_->GetData()[board] = server;
  }
  // The callback's report, or nothing when it was not called.
  std::optional<bool> reported;
  // The result goes into an optional, which lets a test tell a report of false from a callback
  // that never ran. Reset it between submissions, or an old report may pass for a new one.
  std::function<void(bool)> Recorder() {
    return [this](bool ok) { reported = ok; };
  }

  std::shared_ptr<PrefsModule> store = std::make_shared<PrefsModule>(std::make_shared<JsonSerializerModule>());
  std::shared_ptr<LeaderBoardMock> board_ = std::make_shared<LeaderBoardMock>();
  // Declared last because it is built from the two objects above; the tests reach into the same
  // objects to set up and inspect scores.
  ScoreModule score{store, board_};
};

TEST_F(ScoreModuleTest, ReconciliationTables) {
  struct Case {
    bool high;
    int local, server;
    int best;
    bool fromServer;
    int localAfter;
  };
  // Columns are direction, local, server, expected best, whether it came from the server, and the
  // local score afterwards. High 5 against 8 returns 8 and copies it to the local store; low 20
  // against 30 keeps 20.
  const Case cases[] = {
      {true, 10, 0, 10, false, 10}, {true, 5, 8, 8, true, 8},     {true, 7, 7, 7, false, 7},
      {true, 0, 0, 0, false, 0},    {false, 0, 30, 0, false, 0},  // no local score stays "none"
      {false, 45, 30, 30, true, 30}, {false, 20, 30, 20, false, 20}, {false, 20, 0, 20, false, 20},
      {false, 20, -3, 20, false, 20}, // a server value below 1 is no score
  };
  for (const Case& c : cases) {
    Engine::PlayerPrefs::Use(nullptr);
    board_->GetData().clear();
    Given(c.local, c.server);
    // Starts as the opposite of the expected answer, so the check fails if the call leaves the
    // flag untouched.
    bool fromServer = !c.fromServer;
    const int best = c.high ? score.GetBestHighScore(kBoard, fromServer) : score.GetBestLowScore(kBoard, fromServer);
    SCOPED_TRACE(testing::Message() << (c.high ? "high " : "low ") << c.local << " vs " << c.server);
    EXPECT_EQ(best, c.best);
    EXPECT_EQ(fromServer, c.fromServer);
    EXPECT_EQ(score.GetLocalScore(kBoard), c.localAfter);
    // Asks again through the overload without the flag, after the first call may have changed the
    // local score; the answer must stay the same.
    EXPECT_EQ(c.high ? score.GetBestHighScore(kBoard) : score.GetBestLowScore(kBoard), c.best);
  }
}

TEST_F(ScoreModuleTest, HighScoreBestsAndSubmission) {
  Given(10, 0);
  EXPECT_TRUE(score.SubmitBestHighScore(kBoard, Recorder()));
  EXPECT_EQ(reported, true);
  // The fallback of -1 would show up here if the board had received no score.
  EXPECT_EQ(board_->GetPlayerScore(kBoard, -1), 10);
  reported.reset();
  // The board now holds 10, equal to the local best. A tie is not an improvement, so nothing is
  // sent and the callback hears false.
  EXPECT_FALSE(score.SubmitBestHighScore(kBoard, Recorder()));
  EXPECT_EQ(reported, false);
  EXPECT_FALSE(score.SubmitBestHighScore(kBoard, nullptr)); // no callback: nothing to call

  // A new score of 7 beats the local 5 but not the server's 8, so it must be refused.
  board_->GetData()[kBoard] = 8;
  store->SetInt(kBoard, 5);
  EXPECT_FALSE(score.SetNewBestHighScore(7, kBoard)); // the server's 8 is copied in first
  EXPECT_EQ(score.GetLocalScore(kBoard), 8);
  EXPECT_TRUE(score.SetNewBestHighScore(9, kBoard));
  EXPECT_EQ(score.GetLocalScore(kBoard), 9);
}

TEST_F(ScoreModuleTest, LowScoreBestsAndSubmission) {
  Given(0, 30);
  // With no local score, the server's 30 is not copied in first, so 45 is accepted although it is
  // worse. The next read compares the two and brings the local score down to 30.
  EXPECT_TRUE(score.SetNewBestLowScore(45, kBoard));
  EXPECT_EQ(score.GetLocalScore(kBoard), 45);
  bool fromServer = false;
  EXPECT_EQ(score.GetBestLowScore(kBoard, fromServer), 30);
  EXPECT_TRUE(fromServer);
  EXPECT_EQ(score.GetLocalScore(kBoard), 30);

  // Zero and negative values are not scores, 30 only ties and 31 is worse. None of them may change
  // the stored 30.
  for (int rejected : {0, -4, 30, 31}) {
    EXPECT_FALSE(score.SetNewBestLowScore(rejected, kBoard)) << rejected;
    EXPECT_EQ(score.GetLocalScore(kBoard), 30) << rejected;
  }
  EXPECT_TRUE(score.SetNewBestLowScore(29, kBoard));

  // Submission: nothing local, a better local, an equal local, no server score.
  struct Case {
    int local, server;
    bool sent;
  };
  for (const Case c : {Case{0, 10, false}, Case{5, 10, true}, Case{10, 10, false}, Case{12, 0, true}}) {
    Engine::PlayerPrefs::Use(nullptr);
    board_->GetData().clear();
    Given(c.local, c.server);
    reported.reset();
    EXPECT_EQ(score.SubmitBestLowScore(kBoard, Recorder()), c.sent) << c.local << " vs " << c.server;
    EXPECT_EQ(reported, c.sent) << c.local << " vs " << c.server;
    // A sent score replaces the server's; otherwise the old one stays. In the first case nothing
    // is sent and the board still holds 10.
    EXPECT_EQ(board_->GetPlayerScore(kBoard, 0), c.sent ? c.local : c.server);
  }
}

TEST_F(ScoreModuleTest, DoubleBoardSubmitsBothLocalsWhenEitherImproved) {
  // Board a is worse locally, 4 against 9, and board b is better, 6 against 2. The one improvement
  // is enough to send both.
  Given(4, 9, "a");
  Given(6, 2, "b");
  EXPECT_TRUE(score.SubmitBestHighScore2("a", "b", Recorder()));
  EXPECT_EQ(reported, true);
  EXPECT_EQ(board_->GetPlayerScore("a", 0), 4); // replaced, even though worse
  EXPECT_EQ(board_->GetPlayerScore("b", 0), 6);
  reported.reset();
  // Both boards now equal the local scores, so neither counts as improved.
  EXPECT_FALSE(score.SubmitBestHighScore2("a", "b", Recorder()));
  EXPECT_EQ(reported, false);
}

} // namespace
