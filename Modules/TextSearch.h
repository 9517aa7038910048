// Text matching for the developer panels' search and filter fields.
#pragma once
#include <string_view>

namespace _VexaModules {

// Case-insensitive (ASCII letters) substring test; an empty part is in every text.
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

} // namespace _VexaModules
