// A social network's user: identifier and display name.
#pragma once
#include "Engine/Json/Json.h"

#include <string>

namespace Vexa {

struct UserInfo {
  std::string fb_id;
  std::string name;

  static void DescribeFields(Engine::FieldList<UserInfo>& f) {
    f.Add("fb_id", &UserInfo::fb_id);
    f.Add("name", &UserInfo::name);
  }
};

} // namespace Vexa
