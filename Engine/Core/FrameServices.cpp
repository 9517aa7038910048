// The HTTP pump at the start of each frame (the player loop itself begins the
// input frame just before the systems' frame start).
#include "Engine/Core/FrameServices.h"

#include "Engine/Http/Http.h"

namespace Engine {

void FrameServices::FrameStart(double /*unscaledDelta*/) { Http::Pump(); }

} // namespace Engine
