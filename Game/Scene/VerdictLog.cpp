// Verdict lines from the game controller's state changes.
#include "Game/Scene/VerdictLog.h"

#include "Engine/Core/Time.h"
#include "Engine/Text/NumberText.h"
#include "Framework/Controllers.h"
#include "Framework/_BaseController.h"
#include "Game/GameController.h"

#include <cmath>

namespace Vexa {

void VerdictLog::Update() {
  GameController* game = Controllers::Get<GameController>();
  if (!game) return;
  const bool over = game->GameState == GameState::GameOver;
  const int level = _BaseController::PlayerData()->level;
  if (!over) m_levelPlayed = level;
  if (over && !m_wasOver) {
    const bool won = level != m_levelPlayed; // a win raised the level, a loss kept it
    const int played = m_levelPlayed;
    (won ? wins : losses)++;
    const double t = std::round(Engine::Time::timeAsDouble() * 100.0) / 100.0;
    if (onVerdict)
      onVerdict("level " + std::to_string(played) + (won ? ": won at " : ": lost at ") +
                Engine::NumberText::FormatDouble(t) + " s");
  }
  m_wasOver = over;
}

} // namespace Vexa
