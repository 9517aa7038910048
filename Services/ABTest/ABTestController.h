// Applies the last configured A/B test to the game: its variant decides the
// full-screen ad interval (variant 0: 30 s, any other: 60 s). It offers the
// cheat panel a dropdown of that test's variants; a choice takes effect and
// is stored at once, and "GamePlay.RESET_CONFIG" is raised.
#pragma once
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

#include <optional>
#include <string>
#include <vector>

namespace Vexa {

// The cheat panel's dropdown of a test: labelled with its key, one option per
// variant, the variant in use selected.
struct ABTestDropdown {
  std::string buttonText;
  std::vector<std::string> options;
  int value = 0;
};

class ABTestController final : public Engine::ComponentOf<ABTestController, _BaseController>,
                               public IController,
                               public IEventListener,
                               public IEventAwake,
                               public IEventStart {
public:
  static constexpr float FULL_ADS_DELAY_VARIANT_0 = 30;
  static constexpr float FULL_ADS_DELAY_OTHER = 60;

  void LocateController() override;
  bool IsActive() override;
  void OnEventRaise(std::string_view, const EventParam&) override {}
  void BehaviourAwake() override {}
  // Reads the last test's variant, sets the interval and registers the dropdown.
  void BehaviourStart() override;

  // Game.timeDelayFullAds: 30 s for variant 0, 60 s for any other.
  void UpdateAbFullAds(int abValue);
  // What choosing option `abValue` of the dropdown does: the interval, the
  // variant stored (and saved) under the test's key, "GamePlay.RESET_CONFIG".
  void ChooseVariant(int abValue);
  // The dropdown of the last start, if a test was applied.
  const std::optional<ABTestDropdown>& Dropdown() const { return m_Dropdown; }

private:
  // Registers m_Dropdown with the cheat panel, when there is one; its
  // choices come to ChooseVariant (nothing once this controller is gone).
  void RegisterDropdown();

  std::string m_KeyName;
  std::optional<ABTestDropdown> m_Dropdown;
};

} // namespace Vexa
