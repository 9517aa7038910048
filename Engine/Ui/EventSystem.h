// The event system: routes pointer presses to UI buttons. A press goes to the
// topmost raycast-target graphic under the point (canvases by sorting order,
// then hierarchy order: later siblings and children on top) and from there to
// the nearest button at or above it; releasing over the same button clicks
// it. Its enabled switch off means no button receives clicks. Each frame the
// current event system feeds the engine input (touches, else the primary
// mouse button) through ProcessPointer, so a scripted press clicks exactly as
// a finger would.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector.h"

#include <array>
#include <vector>

namespace Engine {

class Button;
class Graphic;

class EventSystem final : public ComponentOf<EventSystem> {
public:
  // The pointer id of the mouse; touches use their finger ids (0 and up).
  static constexpr int kMousePointerId = -1;
  static constexpr std::size_t kMaxPointers = 11;

  EventSystem() = default;
  EventSystem(const EventSystem& other) : ComponentOf<EventSystem>(other) {}

  // The most recently enabled event system that is still enabled, or null.
  static EventSystem* current();
  // Every enabled event system, oldest enabled first (the last is current).
  static const std::vector<EventSystem*>& AllEnabled();

  // While any hold is taken (a developer panel drawn over the game owns the
  // input), no event system reads the input, also one enabled meanwhile.
  // Each HoldInput is matched by one ReleaseInput.
  static void HoldInput();
  static void ReleaseInput();
  static bool InputHeld();

  // One pointer's state this frame, in screen pixels from the bottom-left:
  // `down` when it was pressed this frame, `up` when it was released this
  // frame (both for a tap within one frame). Does nothing while the event
  // system is off. Pointers beyond kMaxPointers at once are ignored.
  void ProcessPointer(int pointerId, Vec2 screenPoint, bool down, bool up);

  // Graphics under the point that take presses, topmost first.
  void RaycastAll(Vec2 screenPoint, std::vector<Graphic*>& out);
  // The button a press at the point would go to, or null.
  Button* ButtonAt(Vec2 screenPoint);
  // Whether a graphic that takes presses lies under the point (a press there
  // belongs to the UI, not to the scene behind it).
  bool IsOverRaycastTarget(Vec2 screenPoint);
  // The button the pointer pressed and has not released yet, or null.
  Button* PressedButton(int pointerId = kMousePointerId) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

private:
  struct PointerState {
    int id = 0;
    bool inUse = false;
    Ref<Button> pressed;
  };
  PointerState* FindPointer(int id, bool create);
  void CollectDrawOrder();

  std::array<PointerState, kMaxPointers> m_pointers{};
  std::vector<Graphic*> m_drawOrder;
  std::vector<Graphic*> m_hits;
};

} // namespace Engine
