// How the time server is trusted: never asked (device clock), asked with
// failures reported, or asked with failures reported as success.
#pragma once

namespace Vexa {

enum class TimeCheckType { AllOffline = 0, AllOnline = 1, Mix = 2 };

} // namespace Vexa
