// The stored form of an A/B test and its default-ratio editing aid.
#include "Services/ABTest/ABTestConfig.h"

#include "Engine/Core/Log.h"
#include "Engine/Text/NumberText.h"

#include <cstdint>
#include <optional>

namespace Vexa {

// Binds each field to its stored name and renumbers a test's variants from the number in the first
// one's name. The renumbering checks its input before it edits, so a false return leaves both
// lists as they were.
void ABTestConfig::DescribeFields(Engine::FieldList<ABTestConfig>& f) {
  f.Add("KeyName", &ABTestConfig::KeyName);
  f.Add("IsActive", &ABTestConfig::IsActive);
  f.Add("IsOnlyNewInstall", &ABTestConfig::IsOnlyNewInstall);
  f.Add("IsOverride", &ABTestConfig::IsOverride);
  f.Add("ListEventsAB", &ABTestConfig::ListEventsAB);
  f.Add("ListRandomRatio", &ABTestConfig::ListRandomRatio);
  f.Add("DefaultValue", &ABTestConfig::DefaultValue);
  f.Add("IsForceValue", &ABTestConfig::IsForceValue);
  f.Add("ForceValue", &ABTestConfig::ForceValue);
}

bool ABTestConfig::SetDefaultRatioAndAB() {
  if (ListEventsAB.empty()) {
    Engine::Log::Error("AB Default ratio: no variants:" + KeyName);
    return false;
  }
  constexpr std::string_view marker = "_v";
  const std::string& first = ListEventsAB.front();
  const std::size_t at = first.find(marker);
  // Parses everything after the first "_v", so an earlier "_v" inside the name decides what is
  // read.
  const auto number = at == std::string::npos
                          ? std::nullopt
                          : Engine::NumberText::ParseInt<std::int32_t>(std::string_view(first).substr(at + 2));
  if (!number) {
    Engine::Log::Error("AB Default ratio: the first variant must be named name_v<number>, not \"" + first +
                       "\":" + KeyName);
    return false;
  }
  // Replaces old weights and matches the list's length to the variants: three give 1, 1, 1.
  ListRandomRatio.assign(ListEventsAB.size(), 1);
  // The first name stays. With KeyName "ads" and first "x_v3", the next are "ads_v4" and "ads_v5";
  // 64-bit sums keep a large first number from overflowing.
  for (std::size_t i = 1; i < ListEventsAB.size(); ++i)
    ListEventsAB[i] = KeyName + "_v" + Engine::NumberText::FormatInt(std::int64_t{*number} + std::int64_t(i));
  return true;
}

} // namespace Vexa
