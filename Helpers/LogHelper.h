// Writes a 2D vector to the engine's log, one line each for its label and
// its two components.
#pragma once
#include "Engine/Math/Vector.h"

#include <string_view>

class LogHelper {
public:
  // Three lines: `label`, "x: <x>", "y: <y>" (plain numbers).
  static void Log(float x, float y, std::string_view label);
  static void Log(Engine::Vec2 v, std::string_view label);
};
