// The in-memory leaderboard's scores.
#include "Services/Score/LeaderBoardMock.h"

namespace Vexa {

// Answers leaderboard calls from a map of board identifier to score, with no waiting. A submitted
// score is what GetPlayerScore returns next, and callbacks run before the call that received them
// returns. An empty callback is accepted and skipped.
void LeaderBoardMock::ConnectService(Callback callback) {
  if (callback) callback(true);
}

int LeaderBoardMock::GetPlayerScore(std::string_view leaderBoardID, int defaultValue) {
  const auto it = GetData().find(leaderBoardID);
  return it == GetData().end() ? defaultValue : it->second;
}

int LeaderBoardMock::GetPlayerScore(std::string_view, std::string_view, int defaultValue) { return defaultValue; }

void LeaderBoardMock::SubmitPlayerScore(std::string_view leaderBoardID, int value, Callback callback) {
  GetData().insert_or_assign(std::string(leaderBoardID), value);
  if (callback) callback(true);
}

void LeaderBoardMock::SubmitPlayerScore(std::string_view boardId1, int value1, std::string_view boardId2, int value2,
                                        Callback callback) {
  // The single submissions get no callback, so the caller hears once, after both scores are
  // stored. If both identifiers are equal, value2 remains.
  SubmitPlayerScore(boardId1, value1, nullptr);
  SubmitPlayerScore(boardId2, value2, nullptr);
  if (callback) callback(true);
}

} // namespace Vexa
