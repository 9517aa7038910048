// A small scene with one of everything the window draws: a camera looking
// down at a floor, lit primitives, two pillars with a sagging rope, a looping
// particle effect, a canvas with a bar, a title, a radial countdown ring,
// five linearly filled icons and a button, and an immediate-mode GUI label.
// For window checks and the frame benchmark.
#pragma once

namespace Engine {

class Scene;

// Scene factory for World::SetBuildList.
void BuildDemoScene(Scene& scene);

} // namespace Engine
