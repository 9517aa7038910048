// The shapes in which a leaderboard hands rankings to the game's UI: one
// board, and two boards side by side. Maps are keyed by user identifier.
// Operations in slot order.
#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Services/Score/Score2.h"

#include <string>
#include <string_view>

namespace Vexa {

template <class V> using UserMap = Engine::OrderedMap<std::string, V>;

class ILeaderBoardView {
public:
  virtual ~ILeaderBoardView() = default;
  virtual void Show(std::string_view boardId, const UserMap<int>& scores, const UserMap<std::string>& names,
                    const UserMap<std::string>& countries, const UserMap<bool>& vips) = 0; // 0
  virtual void ShowRank(std::string_view boardId, std::string_view userId, int rank, int score,
                        std::string_view country) = 0; // 1
};

class ILeaderBoardView2 {
public:
  virtual ~ILeaderBoardView2() = default;
  virtual void Show(std::string_view boardId, std::string_view boardId2, const UserMap<Score2>& scores,
                    const UserMap<std::string>& names, const UserMap<std::string>& countries,
                    const UserMap<bool>& vips) = 0; // 0
  virtual void ShowRank2(std::string_view boardId, std::string_view boardId2, std::string_view userId, int rank,
                         int score1, int score2, std::string_view country) = 0; // 1
};

} // namespace Vexa
