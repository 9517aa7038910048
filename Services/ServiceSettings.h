// The service endpoints and the HTTP time limit, read from the run's settings
// with one error line and a safe fallback when the settings cannot give them.
#pragma once
#include <string>

namespace Vexa::ServiceSettings {

// The time server's default endpoint (path "/helper/get_time_utc").
std::string TimeServerUrl();
// The IP-geolocation endpoint (path "/json/").
std::string LocationUrl();
// The game server's country endpoint (path "/helper/get_country").
std::string LocationCountryUrl();
std::string PrivacyPolicyUrl();
// The limit on one service request in seconds, always positive: 30 when the
// setting is missing or not above zero (a request must never wait for ever).
double HttpTimeoutSeconds();

inline constexpr double kDefaultHttpTimeoutSeconds = 30.0;

} // namespace Vexa::ServiceSettings
