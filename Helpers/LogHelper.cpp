// LogHelper over the engine's log and the plain float text.
#include "Helpers/LogHelper.h"

#include "Engine/Core/Log.h"
#include "Engine/Text/NumberText.h"

#include <string>

void LogHelper::Log(float x, float y, std::string_view label) {
  Engine::Log::Info(label);
  Engine::Log::Info("x: " + Engine::NumberText::FormatFloat(x));
  Engine::Log::Info("y: " + Engine::NumberText::FormatFloat(y));
}

void LogHelper::Log(Engine::Vec2 v, std::string_view label) { Log(v.x, v.y, label); }
