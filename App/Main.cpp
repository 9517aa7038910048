// vexa-game entry point.
#include "Engine/Core/Log.h"

int main() {
  Engine::Log::Info("vexa-game");
  return 0;
}
