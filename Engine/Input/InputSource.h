// Where a frame's input comes from: scripts, record files, the window.
#pragma once
#include "Engine/Input/InputFrame.h"

namespace Engine {

class InputSource {
public:
  virtual ~InputSource() = default;
  // Writes the input of the frame about to run into `out`, which arrives
  // cleared. `dt` is that frame's delta in seconds. Called once per frame on
  // the main thread; must not allocate.
  virtual void Poll(double dt, InputFrame& out) = 0;
};

} // namespace Engine
