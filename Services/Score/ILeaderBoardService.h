// A leaderboard service: players' scores per board, submission and display.
// Operations in slot order.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vexa {

// Gives callers such as ScoreModule one way to read, submit and show leaderboard scores, whatever
// stands behind it; LeaderBoardMock is the in-memory form. GetPlayerScore answers in its return
// value, while connecting, requesting and submitting return nothing and take a bool callback for
// the outcome. Identifiers arrive as string_view, so an implementation that works on after the
// call returns must copy them first. The view classes are passed by pointer alone, so declaring
// them is enough here.
class ILeaderBoardView;
class ILeaderBoardView2;

// The hub's LeaderBoard() (null until its start-up); the build's module is
// a stand-in with no server (LeaderBoardMock: connects and submits at once,
// scores kept in memory for the run; its requests, views and cache calls do
// nothing and call nothing back). Callbacks run on the main thread; views are not owned
// and must outlive the request. The numbers are the interface's slots.
class ILeaderBoardService {
public:
  // Called once with whether the request succeeded.
  using Callback = std::function<void(bool)>;
  virtual ~ILeaderBoardService() = default;

  // Signs the player in to the leaderboard server; the callback says whether
  // the service can be used. Call once before the requests below.
  virtual void ConnectService(Callback callback) = 0; // 0
  // The player's last known score on the board (fetched or submitted this
  // run), or `defaultValue` when none is known. Never waits for the server.
  virtual int GetPlayerScore(std::string_view leaderBoardID, int defaultValue) = 0; // 1
  // Fetches the player's score on the board into the known scores; the
  // callback says whether it arrived.
  virtual void RequestPlayerScore(std::string_view boardId, Callback callback) = 0; // 2
  // The same for two boards in one request; true only when both arrived.
  virtual void RequestPlayerScore(std::string_view boardId1, std::string_view boardId2, Callback callback) = 0; // 3
  // The same for the board's score table named `tableScoreName` (an event's
  // own table on the board).
  virtual void RequestPlayerScoreEvent(std::string_view tableScoreName, std::string_view boardId,
                                       Callback callback) = 0; // 4
  // Sends `value` as the player's score on the board; the callback says
  // whether the server took it. The known score becomes `value`.
  virtual void SubmitPlayerScore(std::string_view leaderBoardID, int value, Callback callback) = 0; // 5
  // The same into the board's table named `tableScoreName`.
  virtual void SubmitPlayerScore(std::string_view tableScoreName, std::string_view leaderBoardID, int value,
                                 Callback callback) = 0; // 6
  // Two boards' scores in one submission; true only when both were taken.
  virtual void SubmitPlayerScore(std::string_view boardId1, int value1, std::string_view boardId2, int value2,
                                 Callback callback) = 0; // 7
  // Opens the service's own screen of every board.
  virtual void ShowLeaderBoard() = 0; // 8
  // Fills `view` (not owned; it must outlive the request) with the board's
  // top entries and the player's rank.
  virtual void ShowLeaderBoard(std::string_view boardId, ILeaderBoardView* view) = 0; // 9
  // The same for the board's table named `tableScoreName`.
  virtual void ShowLeaderBoard(std::string_view boardId, ILeaderBoardView* view, std::string_view tableScoreName) = 0; // 10
  // Fills a two-board view with both boards' entries.
  virtual void ShowLeaderBoard(std::string_view boardId1, std::string_view boardId2, ILeaderBoardView2* view) = 0; // 11
  // The text of the last request's answer (an error text after a failure),
  // empty before any request.
  virtual std::string GetLastResult() = 0; // 12
  // Fills a two-board view from cached texts (`cacheTop`: the top entries,
  // `cacheRank`: the player's rank, as a previous answer gave them) without
  // asking the server, when caching is on (SetIsCache).
  virtual void ShowLeaderBoardCache(std::string_view boardId1, std::string_view boardId2, std::string_view cacheTop,
                                    std::string_view cacheRank, ILeaderBoardView2* view) = 0; // 13
  // The same for one board's view.
  virtual void ShowLeaderBoardCache(std::string_view boardId, std::string_view cacheTop, std::string_view cacheRank,
                                    ILeaderBoardView* view) = 0; // 14
  // Turns the use of cached answers on or off for the Show calls.
  virtual void SetIsCache(bool isCache) = 0; // 15
};

} // namespace Vexa
