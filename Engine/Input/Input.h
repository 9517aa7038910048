// The game's view of input: what is held this frame and what went down or up
// since the last one. The player loop calls BeginFrame once per frame; it
// polls the installed source and keeps the previous frame for the edges.
#pragma once
#include "Engine/Input/InputSource.h"
#include "Engine/Math/Vector.h"

#include <memory>

namespace Engine {

class Input {
public:
  // The source polled from now on; null means no input at all.
  static void SetSource(std::shared_ptr<InputSource> source);
  static const std::shared_ptr<InputSource>& Source();
  // Starts a frame: the current frame becomes the previous one and the
  // source fills the new one.
  static void BeginFrame(double dt);
  // Forgets both frames and the source (a new run, or between tests).
  static void Reset();

  static const InputFrame& Current();

  static int touchCount();
  // Touch `index` of this frame; throws std::out_of_range outside [0, touchCount()).
  static const Touch& GetTouch(int index);

  // Buttons 0 (primary), 1 and 2; any other number reads as not pressed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button); // held now, not in the last frame
  static bool GetMouseButtonUp(int button);   // held in the last frame, not now
  // Screen pixels from the bottom-left corner; z is 0.
  static Vec3 mousePosition();

  // The primary pointer was released this frame: the first touch ended, or,
  // with no touch on the screen, the primary mouse button went up. Its
  // position is written to `position` when given.
  static bool GetPrimaryPointerUp(Vec2* position = nullptr);

  static bool GetKey(KeyCode key);
  // The key went down (up) since the last frame: the source counted a press
  // (release), or, from a source that does not count, it is held now and
  // was not (was held and is not now).
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // How often the key went down (up) since the last frame: every press
  // counts, also several between two frames (at most 1 from a source that
  // does not count).
  static int GetKeyDownCount(KeyCode key);
  static int GetKeyUpCount(KeyCode key);
};

} // namespace Engine
