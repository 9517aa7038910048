// The events that raise the daily missions' progress, kept as they are
// raised so that another world can raise them again: a worker process that
// plays levels for another one records them with each level, and the process
// that keeps the stored missions raises them in its own world, where its
// missions controller counts them as if it had played those levels.
#pragma once
#include "Engine/Core/Component.h"
#include "Framework/EventInterfaces.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa {

// One raised progress event: its name and its int parameter p0, if it had one.
struct MissionProgressEvent {
  std::string name;
  std::optional<int> value;

  bool operator==(const MissionProgressEvent&) const = default;
};

// Whether the missions' progress comes from events named `gameEvent`.
bool IsMissionProgressEvent(std::string_view gameEvent);

// Raises `events` in order through the live event controller, with this
// world's game controller as their sender.
void RaiseMissionProgress(const std::vector<MissionProgressEvent>& events);

// A listener for the persistent controllers: appends every progress event
// raised in its world to `log`.
class MissionProgressLog final : public Engine::ComponentOf<MissionProgressLog>,
                                 public IController,
                                 public IEventListener {
public:
  std::shared_ptr<std::vector<MissionProgressEvent>> log;

  void LocateController() override;
  bool IsActive() override;
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
};

} // namespace Vexa
