// Stars of a win from its lines, the best per level, the furthest level, and
// the banner's stars.
#include "Game/Progress/ProgressController.h"

#include "Engine/Core/Log.h"
#include "Framework/Controllers.h"
#include "Framework/EventList.h"
#include "Game/Progress/Stars.h"

#include <algorithm>
#include <any>

namespace Vexa {

namespace {
constexpr Engine::Color kLit{1, 0.8f, 0.2f, 1};
constexpr Engine::Color kUnlit{1, 1, 1, 0.18f};
// Stars are kept for levels up to this one; later levels count as won without them.
constexpr int kMaxStoredLevel = 100000;
} // namespace

void ProgressController::LocateController() { Controllers::Add<ProgressController>(this); }

// Brings reachedLevel up to the loaded level at start, without waiting for the first update.
void ProgressController::BehaviourStart() { BehaviourUpdate(0); }

void ProgressController::BehaviourUpdate(float) {
  PlayerSecret& player = *PlayerData();
  // The mark only rises here: setting player.level back to replay an earlier level leaves it
  // alone. ResetProgress therefore has to zero both fields.
  if (player.reachedLevel < player.level) player.reachedLevel = player.level;
}

int ProgressController::BestStars(const PlayerSecret& player, int level) {
  // The list grows only as far as the highest level whose stars were stored, so an index past its
  // end is normal and means no stars.
  if (level < 0 || static_cast<std::size_t>(level) >= player.stars.size()) return 0;
  return std::clamp(player.stars[static_cast<std::size_t>(level)], 0, Stars::kMax);
}

void ProgressController::ResetProgress(PlayerSecret& player) {
  player.level = 0;
  player.reachedLevel = 0;
  player.stars.clear();
}

void ProgressController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
  if (gameEvent == EventList::GamePlay::LINES_RISE) {
    // The level is noted when its lines rise and used again at LEVEL_WON, so a change of
    // player.level between the two events cannot credit the stars to another level.
    m_PlayingLevel = PlayerData()->level;
  } else if (gameEvent == EventList::GamePlay::LEVEL_WON) {
    // The pointer form of any_cast gives null instead of throwing when p0 holds anything but an
    // int.
    const int* lines = std::any_cast<int>(&param.p0);
    const auto config = Config();
    if (!lines || !config) return;
    m_LastStars = Stars::ForLines(*lines, Stars::Target(*config, m_PlayingLevel));
    ShowStars(m_LastStars);
    // Checked after ShowStars, so the banner is lit even for a level whose stars are not stored.
    if (m_PlayingLevel < 0 || m_PlayingLevel > kMaxStoredLevel) {
      Engine::Log::Warning("ProgressController: level " + std::to_string(m_PlayingLevel) + " keeps no stars", this);
      return;
    }
    PlayerSecret& player = *PlayerData();
    const auto index = static_cast<std::size_t>(m_PlayingLevel);
    // Winning level 7 with three entries stored grows the list to eight; levels 3 to 6 read as 0.
    if (player.stars.size() <= index) player.stars.resize(index + 1, 0);
    player.stars[index] = std::max(player.stars[index], m_LastStars);
    BehaviourUpdate(0);
  }
}

void ProgressController::ShowStars(int stars) {
  for (std::size_t i = 0; i < m_BannerStars.size(); ++i)
    if (Engine::Image* star = m_BannerStars[i].Get()) star->SetColor(static_cast<int>(i) < stars ? kLit : kUnlit);
}

} // namespace Vexa
