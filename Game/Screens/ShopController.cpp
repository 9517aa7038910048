// Prices, owning, buying and choosing materials, keeping them with the player
// record, and building the shop's panel.
#include "Game/Screens/ShopController.h"

#include "Engine/Core/Log.h"
#include "Framework/Controllers.h"
#include "Framework/SavePoint.h"
#include "Framework/GameConfig.h"
#include "Game/GameController.h"
#include "Game/Scene/SceneBuilding.h"
#include "Game/Screens/ScreenParts.h"

#include <algorithm>
#include <string>

namespace Vexa {

namespace {
// Runs the shop for both kinds of material through one code path: small helpers pick the pillar or
// rope field, and a material has the same index in the configuration, the swatch vectors and the
// player record. BuildShop fills the swatch vectors and BehaviourAwake attaches the tap listeners
// to what they hold, so the building has to come first. A tap runs Take, which pays if needed,
// records the choice, applies it through Use, saves, and redraws through Refresh. BehaviourStart
// applies the recorded choice without a tap.
constexpr int kColumns = 6;

std::vector<int>& Owned(PlayerSecret& player, ShopKind kind) {
  return kind == ShopKind::Pillar ? player.pillarMatsOwned : player.ropeMatsOwned;
}

int& Chosen(PlayerSecret& player, ShopKind kind) { return kind == ShopKind::Pillar ? player.pillarMat : player.ropeMat; }
} // namespace

void ShopController::LocateController() { Controllers::Add<ShopController>(this); }

void ShopController::BehaviourAwake() {
  ScreenParts::WireOpenClose(m_ButtonOpen, m_ButtonsClose, m_Panel, [this] { Open(); }, [this] { Close(); });
  for (ShopKind kind : {ShopKind::Pillar, ShopKind::Rope}) {
    auto& items = kind == ShopKind::Pillar ? m_PillarItems : m_RopeItems;
    // The listener holds kind and i by value, since both loop variables are gone by the time of a
    // tap.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].button) items[i].button->onClick().AddListener([this, kind, i] { Take(kind, static_cast<int>(i)); });
  }
}

void ShopController::BehaviourStart() {
  PlayerSecret& player = *PlayerData();
  for (ShopKind kind : {ShopKind::Pillar, ShopKind::Rope}) {
    int& chosen = Chosen(player, kind);
    // chosen refers to the record itself, so an index that the configuration does not cover, or
    // that is not owned, is replaced there by 0 before it is applied. Nothing is saved here.
    if (chosen < 0 || chosen >= Count(kind) || !Owns(kind, chosen)) chosen = 0;
    Use(kind, chosen);
  }
}

int ShopController::Count(ShopKind kind) const {
  const auto config = Config();
  if (!config) return 0;
  return static_cast<int>(kind == ShopKind::Pillar ? config->pillarMats.size() : config->ropeMats.size());
}

int ShopController::Price(ShopKind kind, int index) const {
  const auto config = Config();
  if (!config || index < 0) return 0;
  const auto& prices = kind == ShopKind::Pillar ? config->pillarMatPrices : config->ropeMatPrices;
  // A missing entry and a negative price both give 0, which Owns reads as free: with prices {0,
  // 300}, index 1 costs 300 and index 2 costs 0.
  return static_cast<std::size_t>(index) < prices.size() ? std::max(prices[static_cast<std::size_t>(index)], 0) : 0;
}

bool ShopController::Owns(ShopKind kind, int index) const {
  // Free materials count as owned without being in the list, so Take neither charges for them nor
  // adds them.
  if (Price(kind, index) == 0) return true;
  const auto& owned = Owned(*PlayerData(), kind);
  return std::find(owned.begin(), owned.end(), index) != owned.end();
}

bool ShopController::Take(ShopKind kind, int index) {
  // This check comes before Owns because Price gives 0 for an index outside its list, and Owns
  // would then call that index owned.
  if (index < 0 || index >= Count(kind)) return false;
  PlayerSecret& player = *PlayerData();
  if (!Owns(kind, index)) {
    const int price = Price(kind, index);
    // With 250 gold and a price of 300 the message says 50 more, and the record stays as it was.
    if (player.gold < price) {
      if (m_TextMessage) m_TextMessage->SetText("Not enough gold: " + std::to_string(price - player.gold) + " more");
      return false;
    }
    player.gold -= price;
    Owned(player, kind).push_back(index);
  }
  Chosen(player, kind) = index;
  Use(kind, index);
  if (m_TextMessage) m_TextMessage->SetText("");
  // With isDebugReset set, the choice and any purchase stay in memory and are not written by this
  // call.
  if (!Game()->isDebugReset) SavePoint::Save();
  Refresh();
  return true;
}

void ShopController::Use(ShopKind kind, int index) {
  Vexa::GameController* game = Controllers::Get<Vexa::GameController>();
  if (kind == ShopKind::Pillar) {
    // The index is stored even when no GameController is registered; when there is one, it is told
    // only after the index is in place.
    Game()->pillarMat = index;
    if (game) game->SetPillarMat();
  } else {
    Game()->ropeMat = index;
    if (game) game->SetRopeMat();
  }
}

void ShopController::Open() {
  ScreenParts::ShowPanel(m_Panel, true);
  if (m_TextMessage) m_TextMessage->SetText("");
  Refresh();
}

void ShopController::Close() { ScreenParts::ShowPanel(m_Panel, false); }

bool ShopController::IsOpen() const { return ScreenParts::IsShown(m_Panel); }

void ShopController::Refresh() {
  PlayerSecret& player = *PlayerData();
  if (m_TextGold) m_TextGold->SetText("Gold: " + std::to_string(player.gold));
  for (ShopKind kind : {ShopKind::Pillar, ShopKind::Rope}) {
    auto& items = kind == ShopKind::Pillar ? m_PillarItems : m_RopeItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const int index = static_cast<int>(i);
      const bool inUse = Chosen(player, kind) == index;
      if (items[i].inUse) items[i].inUse->SetActive(inUse);
      if (!items[i].price) continue;
      const int price = Price(kind, index);
      items[i].price->SetText(Owns(kind, index) ? (inUse ? "IN USE" : "OWNED") : std::to_string(price));
      // A price the gold does not reach is shown muted; owned materials keep the ink colour
      // whatever the gold.
      items[i].price->SetColor(Owns(kind, index) || player.gold >= price ? ScreenParts::kInk : ScreenParts::kMuted);
    }
  }
}


void BuildShop(Engine::Transform& canvas, Engine::Transform& area, GameHud& hud, const GameConfig& config,
               ShopController& shop) {
  using namespace ScreenParts;
  shop.m_ButtonOpen = AddButton(area, "ButtonShop", {1, 1}, {-50, -118}, {76, 52}, "SHOP", 20, {1, 0.8f, 0.25f, 1},
                                nullptr, kInk);
  const Panel panel = BuildPanel(canvas, hud, "Shop", "SHOP", {500, 720});
  shop.m_Panel = panel.root;
  shop.m_ButtonsClose = {panel.backdrop, panel.close};
  Engine::Transform& card = panel.card->transform();
  shop.m_TextGold = AddText(card, "Gold", {0.5f, 1}, {0, -92}, {440, 34}, "", 26, kGoldInk);
  auto section = [&](const char* title, float top, const std::vector<std::shared_ptr<Engine::Material>>& mats,
                     std::vector<ShopItem>& items) {
    AddText(card, "Section", {0.5f, 1}, {0, top}, {440, 34}, title, 24, kInk);
    for (std::size_t i = 0; i < mats.size(); ++i) {
      const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
      // For i = 7 the column is 1 and the row is 1, so a top of -140 puts the swatch at x = -120
      // and y = -294.
      const Engine::Vec2 at{-200.0f + 80.0f * column, top - 62.0f - 92.0f * row};
      ShopItem item;
      Engine::RectTransform* frame = SceneBuilding::Rect("InUse", card, {0.5f, 1}, at + Engine::Vec2{0, 6}, {72, 86});
      SceneBuilding::AddImage(*frame, {1, 0.62f, 0.2f, 1}, false);
      item.inUse = &frame->gameObject();
      Engine::RectTransform* r = SceneBuilding::Rect("Item", card, {0.5f, 1}, at, {64, 74});
      SceneBuilding::AddImage(*r, kCard, true);
      item.button = r->gameObject().AddComponent<Engine::Button>();
      Engine::RectTransform* sw = SceneBuilding::Rect("Swatch", r->transform(), {0.5f, 1}, {0, -24}, {52, 44});
      item.swatch = SceneBuilding::AddImage(*sw, mats[i] ? mats[i]->color() : Engine::Color::White(), false);
      item.price = AddText(r->transform(), "Price", {0.5f, 0}, {0, 11}, {78, 22}, "", 14, kInk);
      items.push_back(std::move(item));
    }
  };
  section("PILLARS", -140, config.pillarMats, shop.m_PillarItems);
  // Rounds the pillar rows up so that the rope section starts below the last one: 8 pillars make
  // (8 + 5) / 6 = 2 rows and a top of -386.
  const float ropesTop = -140 - 62 - 92.0f * static_cast<float>((config.pillarMats.size() + kColumns - 1) / kColumns);
  section("ROPES", ropesTop, config.ropeMats, shop.m_RopeItems);
  shop.m_TextMessage = AddText(card, "Message", {0.5f, 0}, {0, 34}, {440, 30}, "", 20, kStop);
}

} // namespace Vexa
