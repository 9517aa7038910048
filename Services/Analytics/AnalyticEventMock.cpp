// The logging sink's lines.
#include "Services/Analytics/AnalyticEventMock.h"

#include "Engine/Core/Log.h"

#include <string>

namespace Vexa {

// Both methods only build a string and hand it to the engine log; no state is kept, so calls may
// come in any order.
void AnalyticEventMock::PushEvent(std::string_view eventName, float, const AnalyticParams& param) {
  Engine::Log::Info("AnalyticMockEvent " + std::string(eventName) + ": " + Engine::EventParametersToJson(param));
}

void AnalyticEventMock::SetUserProperty(std::string_view name, std::string_view property) {
  Engine::Log::Info("AnalyticMock SetUserProperty: " + std::string(name) + "; " + std::string(property));
}

} // namespace Vexa
