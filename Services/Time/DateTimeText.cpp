// Writes the general date-time text.
#include "Services/Time/DateTimeText.h"

#include <cstdio>

namespace Vexa {

// The fields are printed as the value holds them, without zone conversion; snprintf cuts anything
// beyond 31 characters.
std::string GeneralDateTimeText(const Engine::DateTime& value) {
  const Engine::CivilDateTime c = value.Civil();
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour, c.minute,
                c.second);
  return text;
}

} // namespace Vexa
