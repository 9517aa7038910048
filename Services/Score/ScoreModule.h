// Best scores kept in a local store (under the board identifier itself) and
// reconciled with the leaderboard: the better of the two wins, and a better
// server score is copied into the local store. 0 means no score.
#pragma once
#include "Services/Score/IScoreService.h"

#include <memory>

namespace Vexa {

class IDataService;
class ILeaderBoardService;

class ScoreModule final : public IScoreService {
public:
  ScoreModule(std::shared_ptr<IDataService> dataService, std::shared_ptr<ILeaderBoardService> lbService);

  int GetBestHighScore(std::string_view leaderBoardID) override;
  int GetBestHighScore(std::string_view leaderBoardID, bool& isServerScore) override;
  int GetBestLowScore(std::string_view leaderBoardID) override;
  int GetBestLowScore(std::string_view leaderBoardID, bool& isServerScore) override;
  bool SetNewBestHighScore(int score, std::string_view leaderBoardID) override;
  // Scores below 1 are never recorded.
  bool SetNewBestLowScore(int score, std::string_view leaderBoardID) override;
  // True when something was sent; otherwise the callback gets false.
  bool SubmitBestHighScore(std::string_view leaderBoardID, std::function<void(bool)> callback) override;
  bool SubmitBestLowScore(std::string_view leaderBoardID, std::function<void(bool)> callback) override;
  bool SubmitBestHighScore2(std::string_view boardId, std::string_view boardId2,
                            std::function<void(bool)> callback) override;
  int GetLocalScore(std::string_view leaderBoardID) override;
  int GetServerScore(std::string_view leaderBoardID, int defaultValue) override;

private:
  std::shared_ptr<IDataService> dataService;
  std::shared_ptr<ILeaderBoardService> leaderBoardService;
};

} // namespace Vexa
