// The test scene, built by code: an event controller root with the test
// controller, and a UI group (canvas, event system) whose hello label the
// test controller moves. No persistent services and no consent screen.
#pragma once
#include "Engine/Core/Scene.h"

namespace Vexa {

Engine::SceneEntry TestScene();

} // namespace Vexa
