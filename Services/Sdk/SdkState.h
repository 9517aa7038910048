// Where an outside SDK's set-up stands.
#pragma once

namespace Vexa {

enum class SdkState : int { NotInit = 0, Initializing = 1, Initialized = 2, FailInit = 3 };

} // namespace Vexa
