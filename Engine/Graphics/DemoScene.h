// A small scene with one of everything the window draws (lit primitives, a
// rope, particles, every UI kind, a GUI box), for window checks and the
// frame benchmark.
#pragma once

namespace Engine {

class Scene;

// Scene factory for World::SetBuildList.
void BuildDemoScene(Scene& scene);

} // namespace Engine
