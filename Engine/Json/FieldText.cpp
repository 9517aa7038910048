// Text of bool fields: "true" / "false" in any letter case, white space around.
#include "Engine/Json/FieldText.h"

namespace Engine::FieldTextDetail {

bool ParseBool(std::string_view text, bool& value) {
  text = NumberText::TrimAsciiSpace(text);
  const auto same = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
      if ((text[i] | 0x20) != word[i]) return false;
    return true;
  };
  if (same("true"))
    value = true;
  else if (same("false"))
    value = false;
  else
    return false;
  return true;
}

} // namespace Engine::FieldTextDetail
