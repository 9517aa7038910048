// Best scores per leaderboard, for boards where higher is better ("high") and
// where lower is better ("low", such as times). Operations in slot order.
#pragma once
#include <functional>
#include <string_view>

namespace Vexa {

// Defines how the game reads, records and submits its best scores, with separate operations for
// the two directions of better. Reading and recording work by board identifier, and the Submit
// operations pass a local best on to the leaderboard. ScoreModule implements it over a local store
// and an ILeaderBoardService.
class IScoreService {
public:
  virtual ~IScoreService() = default;

  virtual int GetBestHighScore(std::string_view leaderBoardID) = 0;                       // 0
  // In ScoreModule the flag is true only for the call that adopts a better server score; the next
  // call finds that score stored locally and reports false.
  virtual int GetBestHighScore(std::string_view leaderBoardID, bool& isServerScore) = 0;  // 1
  virtual int GetBestLowScore(std::string_view leaderBoardID) = 0;                        // 2
  virtual int GetBestLowScore(std::string_view leaderBoardID, bool& isServerScore) = 0;   // 3
  virtual bool SetNewBestHighScore(int score, std::string_view leaderBoardID) = 0;        // 4
  virtual bool SetNewBestLowScore(int score, std::string_view leaderBoardID) = 0;         // 5
  // The returned bool tells whether a submission was started, the callback how it ended.
  virtual bool SubmitBestHighScore(std::string_view leaderBoardID, std::function<void(bool)> callback) = 0; // 6
  virtual bool SubmitBestLowScore(std::string_view leaderBoardID, std::function<void(bool)> callback) = 0;  // 7
  virtual bool SubmitBestHighScore2(std::string_view boardId, std::string_view boardId2,
                                    std::function<void(bool)> callback) = 0;              // 8
  virtual int GetLocalScore(std::string_view leaderBoardID) = 0;                          // 9
  virtual int GetServerScore(std::string_view leaderBoardID, int defaultValue) = 0;      // 10
};

} // namespace Vexa
