// What the event controller's wake-up waits on when the scene holds one: a
// component (the consent controller) that runs the one-time consent flow and
// calls back once the player has agreed.
#pragma once
#include <functional>
#include <memory>

namespace Vexa {

struct ServicesConfig;

class IConsentGate {
public:
  virtual ~IConsentGate() = default;
  // Starts the flow with the hub's services configuration (null when no hub
  // was discovered); `onGetDone` runs once consent is given, possibly before
  // this returns.
  virtual void StartGetConsent(std::shared_ptr<ServicesConfig> config, std::function<void()> onGetDone) = 0;
};

} // namespace Vexa
