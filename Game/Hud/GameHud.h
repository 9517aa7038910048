// The HUD around the game controller's own UI: the safe-area frame the HUD
// hangs in, "Level N" (counted from 1) at the top, the restart button (it
// raises "GamePlay.RESTART"), a shake of the rope icons when a press finds
// all the level's lines used, the first level's goal in one line and its hint
// (a hand pressing and dragging across the floor under the object, one line
// after the other, until the two lines of a winning move are planted), and
// the verdict banner: "Level N clear" and NEXT on a win, "OOPS!" and RETRY
// on a loss (when a tap anywhere tries again too); nothing dims the scene.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Vector.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"

#include <vector>

namespace Vexa {

class GameController;

class GameHud final : public Engine::ComponentOf<GameHud> {
public:
  static constexpr float kShakeSeconds = 0.45f;
  static constexpr float kHintCycleSeconds = 2.4f;
  static constexpr int kHintLines = 2;

  // The hint's drag for line `index` (0 or 1) under an object hanging at
  // `object`: pressed at `from`, released at `to`, floor points. Two parallel
  // lines across the object, either side of its middle.
  static void HintGesture(Engine::Vec3 object, int index, Engine::Vec3& from, Engine::Vec3& to);

  // Scene settings.
  // Each is kept on the screen's safe area.
  std::vector<Engine::Ref<Engine::RectTransform>> m_SafeAreas;
  Engine::Ref<Engine::Text> m_TextLevel;
  Engine::Ref<Engine::RectTransform> m_Icons;
  Engine::Ref<Engine::Button> m_ButtonRestart;
  Engine::Ref<Engine::RectTransform> m_Hint;
  Engine::Ref<Engine::Text> m_TextGoal; // the first level's goal
  Engine::Ref<Engine::Button> m_PanelTap;
  Engine::Ref<Engine::Text> m_TextVerdict;
  Engine::Ref<Engine::Text> m_TextNext;

  // Read by tests: the level shown (from 1) and whether the icons shake.
  int ShownLevel() const { return m_shownLevel; }
  bool Shaking() const { return m_shake > 0; }

  void Start() override;
  void Update() override;
  static constexpr auto SceneSettings() {
    return std::tuple(&GameHud::m_SafeAreas, &GameHud::m_TextLevel, &GameHud::m_Icons,
                      &GameHud::m_ButtonRestart, &GameHud::m_Hint, &GameHud::m_TextGoal, &GameHud::m_PanelTap,
                      &GameHud::m_TextVerdict, &GameHud::m_TextNext);
  }

private:
  void FitSafeArea();
  void ShowLevel(const GameController& game);
  void Shake(const GameController& game, float dt);
  void Hint(const GameController& game, float dt);
  void Verdict(const GameController& game);

  int m_shownLevel = 0;
  bool m_wasOver = false;
  bool m_wasPressed = false;
  int m_lastCount = 0;
  float m_shake = 0;
  float m_hintTime = 0;
  float m_iconsX = 0;
};

} // namespace Vexa
