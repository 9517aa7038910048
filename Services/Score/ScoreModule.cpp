// Best-score reconciliation and submission.
#include "Services/Score/ScoreModule.h"

#include "Services/Data/IDataService.h"
#include "Services/Score/ILeaderBoardService.h"

namespace Vexa {

namespace {
// Reconciles a local score store with the leaderboard and decides what is worth recording or
// sending. The Get operations read both sides and may write a better server score into the local
// store, so reading a best score can change stored data. The SetNew operations build on them and
// write locally only; sending is left to the Submit operations, which compare again and never
// touch the local store. Report tells a caller that nothing was sent, skipping an empty callback,
// since calling an empty std::function throws.
void Report(const std::function<void(bool)>& callback, bool result) {
  if (callback) callback(result);
}
} // namespace

// Both services are shared with the caller and used without a null check, so neither may be null.
ScoreModule::ScoreModule(std::shared_ptr<IDataService> dataService, std::shared_ptr<ILeaderBoardService> lbService)
    : dataService(std::move(dataService)), leaderBoardService(std::move(lbService)) {}

int ScoreModule::GetLocalScore(std::string_view leaderBoardID) { return dataService->GetInt(leaderBoardID, 0); }

int ScoreModule::GetServerScore(std::string_view leaderBoardID, int defaultValue) {
  return leaderBoardService->GetPlayerScore(leaderBoardID, defaultValue);
}

int ScoreModule::GetBestHighScore(std::string_view leaderBoardID) {
  bool isServerScore = false;
  return GetBestHighScore(leaderBoardID, isServerScore);
}

int ScoreModule::GetBestHighScore(std::string_view leaderBoardID, bool& isServerScore) {
  const int local = GetLocalScore(leaderBoardID);
  const int server = GetServerScore(leaderBoardID, 0);
  isServerScore = false;
  // A tie keeps the local score and avoids a write. With local 40 and server 55, 55 is stored and
  // returned; with 55 on both sides nothing changes.
  if (local >= server) return local;
  dataService->SetInt(leaderBoardID, server);
  isServerScore = true;
  return server;
}

int ScoreModule::GetBestLowScore(std::string_view leaderBoardID) {
  bool isServerScore = false;
  return GetBestLowScore(leaderBoardID, isServerScore);
}

int ScoreModule::GetBestLowScore(std::string_view leaderBoardID, bool& isServerScore) {
  const int local = GetLocalScore(leaderBoardID);
  const int server = GetServerScore(leaderBoardID, 0);
  isServerScore = false;
  if (local <= server) return local; // a local 0 (none) stays, even against a server score
  if (server < 1) return local;      // the server has none
  // Reached only when the server score is at least 1 and below the local one, for example local 60
  // and server 45, which stores 45.
  dataService->SetInt(leaderBoardID, server);
  isServerScore = true;
  return server;
}

bool ScoreModule::SetNewBestHighScore(int score, std::string_view leaderBoardID) {
  // The call has already copied a better server score, so the new score must beat both sides. With
  // local 40 and server 55, a score of 50 is refused and the store now holds 55.
  if (GetBestHighScore(leaderBoardID) >= score) return false;
  dataService->SetInt(leaderBoardID, score);
  return true;
}

bool ScoreModule::SetNewBestLowScore(int score, std::string_view leaderBoardID) {
  const int best = GetBestLowScore(leaderBoardID);
  if (score < 1) return false;
  // A best of 0 means none yet, so any score from 1 up is taken. With a best of 30, 30 is refused
  // and 29 is stored.
  if (best > 0 && best <= score) return false;
  dataService->SetInt(leaderBoardID, score);
  return true;
}

bool ScoreModule::SubmitBestHighScore(std::string_view leaderBoardID, std::function<void(bool)> callback) {
  const int local = GetLocalScore(leaderBoardID);
  const int server = GetServerScore(leaderBoardID, 0);
  if (local > server) {
    // The callback is moved only on this path, which returns at once, so Report below still holds
    // it intact.
    leaderBoardService->SubmitPlayerScore(leaderBoardID, local, std::move(callback));
    return true;
  }
  Report(callback, false);
  return false;
}

bool ScoreModule::SubmitBestLowScore(std::string_view leaderBoardID, std::function<void(bool)> callback) {
  const int local = GetLocalScore(leaderBoardID);
  const int server = GetServerScore(leaderBoardID, 0);
  // The server's 0 must count as no score here, or a first time could never be sent: local 42 goes
  // out against 0 or 50, but not against 40.
  if (local > 0 && (server <= 0 || local < server)) {
    leaderBoardService->SubmitPlayerScore(leaderBoardID, local, std::move(callback));
    return true;
  }
  Report(callback, false);
  return false;
}

bool ScoreModule::SubmitBestHighScore2(std::string_view boardId, std::string_view boardId2,
                                       std::function<void(bool)> callback) {
  const int local1 = GetLocalScore(boardId);
  const int server1 = GetServerScore(boardId, 0);
  const int local2 = GetLocalScore(boardId2);
  const int server2 = GetServerScore(boardId2, 0);
  // One better board is enough, and then both local scores go out together: 50 against 40 and 10
  // against 10 sends 50 and 10.
  if (local1 > server1 || local2 > server2) {
    leaderBoardService->SubmitPlayerScore(boardId, local1, boardId2, local2, std::move(callback));
    return true;
  }
  Report(callback, false);
  return false;
}

} // namespace Vexa
