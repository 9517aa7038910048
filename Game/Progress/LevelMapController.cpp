// Paging through the reached levels, their stars, playing one, and building
// the map's button and panel.
#include "Game/Progress/LevelMapController.h"

#include "Engine/Ui/RectTransform.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Game/Hud/HudSprites.h"
#include "Game/Progress/ProgressController.h"
#include "Game/Progress/Stars.h"
#include "Game/Scene/SceneBuilding.h"
#include "Game/Screens/ScreenParts.h"

#include <algorithm>
#include <string>

namespace Vexa {

namespace {
// Shows the reached levels a page at a time and restarts the game on the one picked. BuildLevelMap
// creates the button, panel and cells and must run before BehaviourAwake, which attaches the
// listeners. Cells are reused across pages: ShowPage writes a level into each, and a press hands
// that level to Play, which stores it in the player record and raises RESTART. Levels count from 0
// in the code and from 1 on screen.
constexpr Engine::Color kPlayed{0.3f, 0.8f, 0.86f, 1};
constexpr Engine::Color kNext{1.0f, 0.62f, 0.2f, 1};
constexpr Engine::Color kStarLit{1, 0.78f, 0.15f, 1};
constexpr Engine::Color kStarUnlit{0.15f, 0.17f, 0.3f, 0.25f};
} // namespace

void LevelMapController::LocateController() { Controllers::Add<LevelMapController>(this); }

void LevelMapController::BehaviourAwake() {
  ScreenParts::WireOpenClose(m_ButtonOpen, m_ButtonsClose, m_Panel, [this] { Open(); }, [this] { Close(); });
  if (m_ButtonPrevious) m_ButtonPrevious->onClick().AddListener([this] { ShowPage(m_Page - 1); });
  if (m_ButtonNextPage) m_ButtonNextPage->onClick().AddListener([this] { ShowPage(m_Page + 1); });
  // The cell's level is read at the press, not captured here, because ShowPage changes it with
  // every page.
  for (std::size_t i = 0; i < m_Cells.size(); ++i)
    if (m_Cells[i].button) m_Cells[i].button->onClick().AddListener([this, i] { Play(m_Cells[i].level); });
}

int LevelMapController::LastPage() const {
  // The larger of the two counts, so replaying an old level doesn't shrink the map: level 3 with
  // reachedLevel 25 still gives 25.
  const int reached = std::max(PlayerData()->reachedLevel, PlayerData()->level);
  // Levels count from 0, so with 20 cells to a page, level 19 is still on page 0 and level 20
  // opens page 1. A negative level counts as 0.
  return std::max(reached, 0) / kCells;
}

void LevelMapController::Open() {
  ScreenParts::ShowPanel(m_Panel, true);
  // Opens at the page of the furthest level, not at the page last viewed.
  ShowPage(LastPage());
}

void LevelMapController::Close() { ScreenParts::ShowPanel(m_Panel, false); }

bool LevelMapController::IsOpen() const { return ScreenParts::IsShown(m_Panel); }

void LevelMapController::ShowPage(int page) {
  // The clamp lets the arrows pass m_Page - 1 or m_Page + 1 unchecked.
  m_Page = std::clamp(page, 0, LastPage());
  const PlayerSecret& player = *PlayerData();
  const int reached = std::max(player.reachedLevel, player.level);
  for (std::size_t i = 0; i < m_Cells.size(); ++i) {
    MapCell& cell = m_Cells[i];
    const int level = m_Page * kCells + static_cast<int>(i);
    const bool shown = level <= reached;
    // Hidden cells get -1, which Play refuses, so no level from an earlier page lingers in them.
    cell.level = shown ? level : -1;
    if (cell.root) cell.root->SetActive(shown);
    if (!shown) continue;
    if (cell.number) cell.number->SetText(std::to_string(level + 1));
    // The furthest level gets its own colour, and its stars are hidden below.
    if (cell.face) cell.face->SetColor(level == reached ? kNext : kPlayed);
    const int stars = ProgressController::BestStars(player, level);
    for (std::size_t s = 0; s < cell.stars.size(); ++s)
      if (cell.stars[s]) {
        cell.stars[s]->gameObject().SetActive(level != reached);
        // With 2 stars earned, stars 0 and 1 are lit and star 2 stays dim.
        cell.stars[s]->SetColor(static_cast<int>(s) < stars ? kStarLit : kStarUnlit);
      }
  }
  // Gives the page's full range even when only part of it is reached: with 20 cells, page 1 reads
  // "21-40".
  if (m_TextPage) m_TextPage->SetText(std::to_string(m_Page * kCells + 1) + "-" + std::to_string(m_Page * kCells + kCells));
  if (m_ButtonPrevious) m_ButtonPrevious->gameObject().SetActive(m_Page > 0);
  if (m_ButtonNextPage) m_ButtonNextPage->gameObject().SetActive(m_Page < LastPage());
}

void LevelMapController::Play(int level) {
  const PlayerSecret& player = *PlayerData();
  // Refuses the -1 of hidden cells and anything beyond the furthest level, whoever calls.
  if (level < 0 || level > std::max(player.reachedLevel, player.level)) return;
  // The level is stored and the map closed before RESTART is raised, so its listeners already see
  // the new level.
  PlayerData()->level = level;
  Close();
  EventController::RaiseEvent(EventList::GamePlay::RESTART);
}

void BuildLevelMap(Engine::Transform& canvas, Engine::Transform& area, GameHud& hud, LevelMapController& map) {
  using namespace ScreenParts;
  using Engine::Color;
  map.m_ButtonOpen = AddButton(area, "ButtonMap", {0, 1}, {50, -118}, {76, 52}, "MAP", 22, {0.3f, 0.8f, 0.86f, 1},
                               nullptr, kInk);
  const Panel panel = BuildPanel(canvas, hud, "LevelMap", "LEVELS", {480, 700});
  map.m_Panel = panel.root;
  // Both the backdrop and the close button end in Close.
  map.m_ButtonsClose = {panel.backdrop, panel.close};
  Engine::Transform& card = panel.card->transform();
  const auto star = HudSprites::Star();
  for (int i = 0; i < LevelMapController::kCells; ++i) {
    // Cells fill row by row from the top left. ShowPage counts levels by a cell's index in
    // m_Cells, so this order is also the order of levels on the page.
    const int column = i % LevelMapController::kColumns, row = i / LevelMapController::kColumns;
    MapCell cell;
    Engine::Text* number = nullptr;
    // Created with an empty text; the last but one argument hands back its label, which ShowPage
    // fills with the level number.
    cell.button = AddButton(card, "Level", {0.5f, 1}, {-165.0f + 110.0f * column, -145.0f - 104.0f * row}, {96, 92},
                            "", 30, kPlayed, &number, kInk);
    cell.number = number;
    // Lifts the number by 14 to leave room for the stars along the cell's bottom edge.
    number->gameObject().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, 14});
    cell.root = &cell.button->gameObject();
    // The button's own image, which ShowPage recolours.
    cell.face = cell.root->GetComponent<Engine::Image>();
    for (int s = 0; s < Stars::kMax; ++s) {
      // Stars 0, 1 and 2 stand at -24, 0 and 24; being 24 wide, they touch without overlapping.
      Engine::RectTransform* r =
          SceneBuilding::Rect("Star", cell.root->transform(), {0.5f, 0}, {-24.0f + 24.0f * s, 20}, {24, 24});
      Engine::Image* img = SceneBuilding::AddImage(*r, kStarUnlit, false);
      img->SetSprite(star);
      cell.stars.emplace_back(img);
    }
    map.m_Cells.push_back(std::move(cell));
  }
  map.m_ButtonPrevious = AddButton(card, "ButtonPrevious", {0.5f, 0}, {-150, 50}, {90, 56}, "<", 30, kOff, nullptr, kInk);
  map.m_ButtonNextPage = AddButton(card, "ButtonNextPage", {0.5f, 0}, {150, 50}, {90, 56}, ">", 30, kOff, nullptr, kInk);
  map.m_TextPage = AddText(card, "Page", {0.5f, 0}, {0, 50}, {180, 56}, "", 24, kMuted);
}

} // namespace Vexa
