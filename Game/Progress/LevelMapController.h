// The level map: opened from the HUD's MAP button, a card listing, page by
// page, every level reached (the played ones with their best stars, the next
// one marked); a tap on one plays it. A tap outside the card or on its X
// closes it.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

#include <vector>

namespace Vexa {

class GameHud;

// One level's place on the map.
struct MapCell {
  Engine::Ref<Engine::GameObject> root;
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Image> face;
  Engine::Ref<Engine::Text> number;
  std::vector<Engine::Ref<Engine::Image>> stars;
  int level = -1; // shown, set by Refresh

  static constexpr auto SceneSettings() {
    return std::tuple(&MapCell::root, &MapCell::button, &MapCell::face, &MapCell::number, &MapCell::stars);
  }
};

class LevelMapController final : public Engine::ComponentOf<LevelMapController, _BaseController>,
                                 public IController,
                                 public IEventAwake {
public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 5;
  static constexpr int kCells = kColumns * kRows;

  // Scene settings.
  Engine::Ref<Engine::Button> m_ButtonOpen;
  Engine::Ref<Engine::GameObject> m_Panel;
  std::vector<Engine::Ref<Engine::Button>> m_ButtonsClose; // the backdrop and the X
  Engine::Ref<Engine::Button> m_ButtonPrevious;
  Engine::Ref<Engine::Button> m_ButtonNextPage;
  Engine::Ref<Engine::Text> m_TextPage;
  std::vector<MapCell> m_Cells;
  static constexpr auto SceneSettings() {
    return std::tuple(&LevelMapController::m_ButtonOpen, &LevelMapController::m_Panel,
                      &LevelMapController::m_ButtonsClose, &LevelMapController::m_ButtonPrevious,
                      &LevelMapController::m_ButtonNextPage, &LevelMapController::m_TextPage,
                      &LevelMapController::m_Cells);
  }

  void LocateController() override;
  bool IsActive() override { return gameObject().activeSelf(); }
  void BehaviourAwake() override;

  // Opens on the page of the next level.
  void Open();
  void Close();
  bool IsOpen() const;
  int Page() const { return m_Page; }
  void ShowPage(int page);
  // Plays `level` when it has been reached, and closes the map.
  void Play(int level);

private:
  int LastPage() const;
  int m_Page = 0;
};

// Builds the MAP button in the HUD's safe area `area` and the map's panel on
// `canvas`, wired into `map`.
void BuildLevelMap(Engine::Transform& canvas, Engine::Transform& area, GameHud& hud, LevelMapController& map);

} // namespace Vexa
