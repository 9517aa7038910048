// Input polling, the headless wait for the network and the HTTP pump at the
// start of each frame.
#include "Engine/Runtime/FrameServices.h"

#include "Engine/Http/Http.h"
#include "Engine/Input/Input.h"

namespace Engine {

void FrameServices::FrameStart(double unscaledDelta) {
  Input::BeginFrame(unscaledDelta);
  if (m_waitForNetwork) Http::WaitForActivity(unscaledDelta);
  Http::Pump();
}

} // namespace Engine
