// The leaderboard without a server: submitted scores kept in memory for the
// run, every answer at once; requests and displays do nothing.
#pragma once
#include "Services/Score/ILeaderBoardService.h"

#include <map>
#include <string>

namespace Vexa {

class LeaderBoardMock final : public ILeaderBoardService {
public:
  using ILeaderBoardService::GetPlayerScore;

  void ConnectService(Callback callback) override;
  int GetPlayerScore(std::string_view leaderBoardID, int defaultValue) override;
  // Always `defaultValue`.
  int GetPlayerScore(std::string_view tableScoreName, std::string_view leaderBoardID, int defaultValue);
  void RequestPlayerScore(std::string_view, Callback) override {}
  void RequestPlayerScore(std::string_view, std::string_view, Callback) override {}
  void RequestPlayerScoreEvent(std::string_view, std::string_view, Callback) override {}
  // Replaces the board's score (better or worse), then reports true.
  void SubmitPlayerScore(std::string_view leaderBoardID, int value, Callback callback) override;
  void SubmitPlayerScore(std::string_view, std::string_view, int, Callback) override {}
  void SubmitPlayerScore(std::string_view boardId1, int value1, std::string_view boardId2, int value2,
                         Callback callback) override;
  void ShowLeaderBoard() override {}
  void ShowLeaderBoard(std::string_view, ILeaderBoardView*) override {}
  void ShowLeaderBoard(std::string_view, ILeaderBoardView*, std::string_view) override {}
  void ShowLeaderBoard(std::string_view, std::string_view, ILeaderBoardView2*) override {}
  std::string GetLastResult() override { return {}; }
  void ShowLeaderBoardCache(std::string_view, std::string_view, std::string_view, std::string_view,
                            ILeaderBoardView2*) override {}
  void ShowLeaderBoardCache(std::string_view, std::string_view, std::string_view, ILeaderBoardView*) override {}
  void SetIsCache(bool) override {}

  // The submitted scores by board.
  std::map<std::string, int, std::less<>>& GetData() { return data; }

private:
  std::map<std::string, int, std::less<>> data;
};

} // namespace Vexa
