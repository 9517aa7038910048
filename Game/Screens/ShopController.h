// The shop, opened from the HUD's SHOP button: every pillar and rope
// material of the configuration as a swatch with its price in gold (from
// GameConfig; the first of each is free). A tap on an owned one puts it in
// use, on another one buys it with mission gold when there is enough and puts
// it in use. What is owned and in use is kept with the player record (saved
// at once) and applied to the lines from the start of every run.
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

enum class ShopKind { Pillar = 0, Rope = 1 };

// One material's swatch.
struct ShopItem {
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Image> swatch;
  Engine::Ref<Engine::Text> price;
  Engine::Ref<Engine::GameObject> inUse; // the frame around the material in use
  static constexpr auto SceneSettings() {
    return std::tuple(&ShopItem::button, &ShopItem::swatch, &ShopItem::price, &ShopItem::inUse);
  }
};

class ShopController final : public Engine::ComponentOf<ShopController, _BaseController>,
                             public IController,
                             public IEventAwake,
                             public IEventStart {
public:
  // Scene settings.
  Engine::Ref<Engine::Button> m_ButtonOpen;
  Engine::Ref<Engine::GameObject> m_Panel;
  std::vector<Engine::Ref<Engine::Button>> m_ButtonsClose; // the backdrop and the X
  Engine::Ref<Engine::Text> m_TextGold;
  Engine::Ref<Engine::Text> m_TextMessage;
  std::vector<ShopItem> m_PillarItems;
  std::vector<ShopItem> m_RopeItems;
  static constexpr auto SceneSettings() {
    return std::tuple(&ShopController::m_ButtonOpen, &ShopController::m_Panel, &ShopController::m_ButtonsClose,
                      &ShopController::m_TextGold, &ShopController::m_TextMessage, &ShopController::m_PillarItems,
                      &ShopController::m_RopeItems);
  }

  void LocateController() override;
  bool IsActive() override { return gameObject().activeSelf(); }
  void BehaviourAwake() override;
  // Puts the record's materials in use.
  void BehaviourStart() override;

  void Open();
  void Close();
  bool IsOpen() const;
  void Refresh();

  int Price(ShopKind kind, int index) const;
  bool Owns(ShopKind kind, int index) const;
  // Chooses an owned material, or buys and chooses one the gold pays for;
  // false (and a line on the card) when it cannot.
  bool Take(ShopKind kind, int index);

private:
  void Use(ShopKind kind, int index);
  int Count(ShopKind kind) const;
};

// Builds the SHOP button in the HUD's safe area `area` and the shop's panel
// on `canvas` with a swatch for each material of `config`, wired into `shop`.
void BuildShop(Engine::Transform& canvas, Engine::Transform& area, GameHud& hud, const GameConfig& config,
               ShopController& shop);

} // namespace Vexa
