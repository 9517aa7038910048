// The JSON services: a player record's exact compact text and its round trip,
// the lenient input the location lookup feeds in, null and empty texts, and
// the record-only coverage of the engine JSON module.
#include "Engine/Core/OrderedMap.h"
#include "Services/Data/EngineJsonModule.h"
#include "Services/Data/JsonSerializerModule.h"

#include "support/SampleRecord.h"

#include <gtest/gtest.h>

namespace {
using VexaTest::SampleSecret;

TEST(JsonSerializerModule, PlayerRecordTextAndRoundTrip) {
  Vexa::JsonSerializerModule json;
  Vexa::IJsonService& service = json;
  const auto secret = std::make_shared<SampleSecret>(SampleSecret{"1.2.0", true, -3, 45});
  const std::string text = service.ToJson(secret);
  EXPECT_EQ(text, R"({"lastVersion":"1.2.0","isNoAds":true,"gold":-3,"level":45})");
  const auto back = service.FromJson<std::shared_ptr<SampleSecret>>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(service.ToJson(back), text);
  // Members missing from the text keep the record's defaults.
  EXPECT_EQ(service.ToJson(service.FromJson<SampleSecret>(R"({"gold":7})")),
            R"({"lastVersion":"0","isNoAds":false,"gold":7,"level":1})");
}

TEST(JsonSerializerModule, NullAndEmptyTexts) {
  Vexa::JsonSerializerModule json;
  EXPECT_EQ(json.ToJson(std::shared_ptr<SampleSecret>()), "null");
  EXPECT_FALSE(json.FromJson<std::shared_ptr<SampleSecret>>("null"));
  EXPECT_FALSE(json.FromJson<std::shared_ptr<SampleSecret>>(""));
  EXPECT_THROW(json.FromJson<Engine::DateTime>(""), Engine::JsonError);
  EXPECT_THROW(json.FromJson<SampleSecret>("{\"gold\":1.5}"), Engine::JsonError);
}

TEST(JsonSerializerModule, ReadsSingleQuotedTextWithTabsAndLineBreaksIntoOrderedMaps) {
  Vexa::JsonSerializerModule json;
  const auto regions =
      json.FromJson<Engine::OrderedMap<std::string, std::string>>("{\n\t'VN': 'Asia',\r\n\t'FR' : \"Europe\"\n}");
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions.begin()->first, "VN");
  EXPECT_EQ(json.ToJson(regions), R"({"VN":"Asia","FR":"Europe"})");
}

TEST(EngineJsonModule, HandlesRecordsOnly) {
  Vexa::EngineJsonModule json;
  EXPECT_EQ(json.ToJson(SampleSecret{}), R"({"lastVersion":"0","isNoAds":false,"gold":0,"level":1})");
  EXPECT_EQ(json.FromJson<std::shared_ptr<SampleSecret>>(R"({"level":9})")->level, 9);
  EXPECT_THROW(json.ToJson(5), Engine::JsonError);
  EXPECT_THROW(json.FromJson<std::vector<int>>("[1]"), Engine::JsonError);
}

} // namespace
