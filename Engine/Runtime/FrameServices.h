// The engine facilities every frame starts with: polling the input source and
// completing finished HTTP requests on the main thread.
#pragma once
#include "Engine/Core/PlayerLoop.h"

namespace Engine {

class FrameServices final : public EngineSystem {
public:
  void FrameStart(double unscaledDelta) override;
};

} // namespace Engine
