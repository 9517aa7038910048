// A remote-config key per platform and a value for tests; listed in the
// services configuration, read by nothing.
#pragma once
#include "Engine/Json/Fields.h"

#include <string>

namespace Vexa {

struct RemoteConfigData {
  std::string keyName;
  std::string remoteKeyAndroid;
  std::string remoteKeyIOS;
  std::string testValue;

  static void DescribeFields(Engine::FieldList<RemoteConfigData>& f) {
    f.Add("keyName", &RemoteConfigData::keyName);
    f.Add("remoteKeyAndroid", &RemoteConfigData::remoteKeyAndroid);
    f.Add("remoteKeyIOS", &RemoteConfigData::remoteKeyIOS);
    f.Add("testValue", &RemoteConfigData::testValue);
  }
};

} // namespace Vexa
