// A leaderboard service: players' scores per board, submission and display.
// Operations in slot order.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vexa {

class ILeaderBoardView;
class ILeaderBoardView2;

// The hub's LeaderBoard() (null until its start-up); the build's module is
// a stand-in with no server (scores kept in memory for the run, every
// answer at once). Callbacks run on the main thread; views are not owned
// and must outlive the request. The numbers are the interface's slots.
class ILeaderBoardService {
public:
  // Called once with whether the request succeeded.
  using Callback = std::function<void(bool)>;
  virtual ~ILeaderBoardService() = default;

  virtual void ConnectService(Callback callback) = 0;                                       // 0
  virtual int GetPlayerScore(std::string_view leaderBoardID, int defaultValue) = 0;         // 1
  virtual void RequestPlayerScore(std::string_view boardId, Callback callback) = 0;         // 2
  virtual void RequestPlayerScore(std::string_view boardId1, std::string_view boardId2, Callback callback) = 0; // 3
  virtual void RequestPlayerScoreEvent(std::string_view tableScoreName, std::string_view boardId,
                                       Callback callback) = 0;                              // 4
  virtual void SubmitPlayerScore(std::string_view leaderBoardID, int value, Callback callback) = 0; // 5
  virtual void SubmitPlayerScore(std::string_view tableScoreName, std::string_view leaderBoardID, int value,
                                 Callback callback) = 0;                                    // 6
  virtual void SubmitPlayerScore(std::string_view boardId1, int value1, std::string_view boardId2, int value2,
                                 Callback callback) = 0;                                    // 7
  virtual void ShowLeaderBoard() = 0;                                                       // 8
  virtual void ShowLeaderBoard(std::string_view boardId, ILeaderBoardView* view) = 0;       // 9
  virtual void ShowLeaderBoard(std::string_view boardId, ILeaderBoardView* view, std::string_view tableScoreName) = 0; // 10
  virtual void ShowLeaderBoard(std::string_view boardId1, std::string_view boardId2, ILeaderBoardView2* view) = 0; // 11
  virtual std::string GetLastResult() = 0;                                                  // 12
  virtual void ShowLeaderBoardCache(std::string_view boardId1, std::string_view boardId2, std::string_view cacheTop,
                                    std::string_view cacheRank, ILeaderBoardView2* view) = 0; // 13
  virtual void ShowLeaderBoardCache(std::string_view boardId, std::string_view cacheTop, std::string_view cacheRank,
                                    ILeaderBoardView* view) = 0;                            // 14
  virtual void SetIsCache(bool isCache) = 0;                                                // 15
};

} // namespace Vexa
