// Watches the game controller and reports each level's verdict as it lands
// ("level 0: won at 5.52 s"), so a recorded run and its replay can be compared
// line by line. The time is game time since the run started.
#pragma once
#include "Engine/Core/Component.h"

#include <functional>
#include <string>

namespace Vexa {

class VerdictLog final : public Engine::ComponentOf<VerdictLog> {
public:
  std::function<void(const std::string&)> onVerdict;
  int wins = 0;
  int losses = 0;
  void Update() override;

private:
  bool m_wasOver = false;
  int m_levelPlayed = 0;
};

} // namespace Vexa
