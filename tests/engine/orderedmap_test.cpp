// OrderedMap: insertion order survives assignment and removal, and lookups
// stay right after entries before them are removed.
#include "Engine/Core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::OrderedMap;

namespace {
std::vector<std::string> Keys(const OrderedMap<std::string, int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map)
    keys.push_back(key);
  return keys;
}
} // namespace

TEST(OrderedMap, KeepsInsertionOrderThroughAssignAndErase) {
  OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}, {"d", 4}};
  EXPECT_FALSE(map.insert_or_assign("a", 20).second); // keeps its place
  map["e"] = 5;
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "b", "d", "e"}));

  EXPECT_TRUE(map.erase("a"));
  EXPECT_FALSE(map.erase("a"));
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "b", "d", "e"}));
  // Entries behind the removed one are still found, with their values.
  EXPECT_EQ(map.at("b"), 3);
  EXPECT_EQ(map.at("e"), 5);
  EXPECT_EQ(map.find("a"), map.end());
  map["a"] = 7; // comes back at the end
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "b", "d", "e", "a"}));
  EXPECT_THROW(map.at("zz"), std::out_of_range);
  EXPECT_EQ(map.size(), 5u);
}
