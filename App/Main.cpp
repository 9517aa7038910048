// vexa-game entry point: runs the demo scene headless for a number of frames.
#include "App/DemoScene.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runner.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  int frames = 180;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--headless") == 0) {
    } else {
      std::fprintf(stderr, "vexa-game: unknown argument '%s'\n", argv[i]);
      return 2;
    }
  }
  Engine::Runner runner;
  runner.SetBuildList({App::DemoScene()});
  runner.LoadScene(0);
  runner.StepFrames(frames, 1.0 / 60.0);
  runner.Quit();
  return 0;
}
