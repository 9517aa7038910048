// A tiny scene whose components log their lifecycle: what the headless runner
// shows before the game is wired in.
#pragma once
#include "Engine/Core/Scene.h"

namespace App {
Engine::SceneEntry DemoScene();
}
