// The location service against loopback peers: a reply filling the record
// member by member,
// failures keeping the previous one (non-JSON, HTTP error, refused, a reply
// over the size limit, a silent peer past the time limit), and the regions
// of the built-in table in table order.
// vexa-test: timeout=120
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Http/Http.h"
#include "Engine/Platform/Application.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Location/UserLocationIP.h"
#include "support/LoopbackServer.h"
#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace Engine;
using Vexa::UserLocationIP;
using VexaTest::LoopbackPort;
using VexaTest::LoopbackReply;
using VexaTest::LoopbackRequest;
using VexaTest::LoopbackServer;

namespace {

// Feeds the location service replies from a local HTTP server and checks the record it keeps and
// the region it derives from the country code. As with the time server, requests run on a host
// component and move only while the runner steps, so Request steps until the callback reports. The
// endpoint and time limit come from the settings and can be changed between requests. A successful
// reply replaces the record and a failed one leaves it as it was, so the order of requests within
// a test matters.
struct Host : ComponentOf<Host> {};

class UserLocationTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Returns whatever the reply member holds at that moment, so tests only assign to it.
    server.Get("/json/", [this](const LoopbackRequest&) { return reply; });
    ASSERT_TRUE(server.Start());
    UseEndpoint(server.Url("/json/"));
    runner.SetBuildList({{"scene", [this](Scene&) { host = GameObject::Create("Hub")->AddComponent<Host>(); }}});
    runner.LoadScene(0);
    location.emplace(host, std::make_shared<Vexa::JsonSerializerModule>());
  }
  void TearDown() override {
    Http::Shutdown();
    // The editor flag is global; left on, it would make IsRegionGDPR true in later tests.
    Application::SetEditor(false);
  }
  // The short limits passed by some tests keep a silent peer from holding them up for the default
  // 30 seconds.
  void UseEndpoint(const std::string& url, const std::string& timeout = "30") {
    VexaTest::InstallSettings({{"location.url", url}, {"http.timeout_s", timeout}});
  }
  std::optional<bool> Request() {
    // Left empty when no callback arrives, which matches neither true nor false in the
    // comparisons.
    std::optional<bool> result;
    location->RequestInfo([&](bool r) { result = r; });
    VexaTest::StepUntil(runner, [&] { return result.has_value(); });
    return result;
  }
  // Replaces the stored record with one that has only a country code, so the region returned
  // depends on nothing else. It uses EXPECT because the ASSERT macros cannot be used in a function
  // that returns a value.
  std::string RegionOf(const std::string& code) {
    reply = {200, R"({"countryCode":")" + code + R"("})", "application/json"};
    EXPECT_EQ(Request(), true) << code;
    return location->GetRegion();
  }

  LoopbackServer server;
  LoopbackReply reply{200, "", "application/json"};
  Runner runner;
  Host* host = nullptr;
  std::optional<UserLocationIP> location;
};

TEST_F(UserLocationTest, AReplyFillsTheRecordByMemberName) {
  ScopedLogCapture capture;
  EXPECT_FALSE(location->IsHasInfo());
  EXPECT_EQ(location->GetRegion(), "");
  // The line break between members checks both parsing and logging. It counts as two bytes towards
  // the 80 that are logged, before escaping: 27 + 2 + 19 + 23 + 9 ends at the L of Lyon.
  const std::string body =
      "{\"ipAddress\":\"203.0.113.7\",\r\n\"countryCode\":\"FR\",\"countryName\":\"France\",\"city\":\"Lyon\",\"region\":\"ARA\"}";
  reply.body = body;
  EXPECT_EQ(Request(), true);
  EXPECT_TRUE(location->IsHasInfo());
  EXPECT_EQ(location->GetAddressInfo(), "203.0.113.7");
  EXPECT_EQ(location->GetCountryCode(), "FR");
  EXPECT_EQ(location->GetCountryName(), "France");
  // Comes from the built-in table by country code, not from the reply's own region member, which
  // says ARA.
  EXPECT_EQ(location->GetRegion(), "gdpr");
  EXPECT_TRUE(location->IsRegionGDPR());
  // The reply is logged on one line, its line break escaped, cut at 80 bytes.
  EXPECT_TRUE(capture->Contains(R"({"ipAddress":"203.0.113.7",\x0d\x0a"countryCode":"FR","countryName":"France","city":"L...)"));
}

TEST_F(UserLocationTest, AMemberOfAnotherTypeReadsAsEmptyAndTheOthersAreKept) {
  // One member has the wrong type and another is null. Neither spoils the reply, and only the
  // number is worth a warning.
  reply.body = R"({"ipAddress":"203.0.113.9","countryCode":49,"countryName":"Germany","region":null})";
  ScopedLogCapture capture;
  EXPECT_EQ(Request(), true);
  EXPECT_EQ(location->GetAddressInfo(), "203.0.113.9");
  EXPECT_EQ(location->GetCountryCode(), "");
  EXPECT_EQ(location->GetCountryName(), "Germany");
  const auto warnings = capture->Texts(LogType::Warning);
  // Guards the index below and shows that the null region was passed over in silence.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Location reply member countryCode read as empty: expected a string, found a number");
}

TEST_F(UserLocationTest, FailuresReportFalseAndKeepTheEarlierRecord) {
  // Gives the failures something to damage: every case below must leave this US record in place.
  reply.body = R"({"ipAddress":"198.51.100.1","countryCode":"US"})";
  ASSERT_EQ(Request(), true);
  LoopbackPort refusing(LoopbackPort::Kind::Refusing);
  LoopbackPort silent(LoopbackPort::Kind::Silent);
  struct Case {
    const char* what;
    LoopbackReply reply;
    std::string endpoint;
    const char* line; // logged, or null
  };
  // The failing replies that carry a country say DE, so one applied by mistake would show against
  // the stored US. The padded body holds 70000 filler bytes, over the limit of 65536. An array and
  // null are valid JSON but still failures, because the record needs an object.
  const Case cases[] = {
      {"not JSON", {200, "<html>rate limited</html>"}, server.Url("/json/"), nullptr},
      {"a JSON array", {200, "[1,2]"}, server.Url("/json/"), nullptr},
      {"null", {200, "null"}, server.Url("/json/"), nullptr},
      {"server error", {500, R"({"countryCode":"DE"})"}, server.Url("/json/"), "Error get location info: HTTP error 500"},
      {"over 64 KiB", {200, R"({"countryCode":"DE","pad":")" + std::string(70000, 'x') + "\"}"}, server.Url("/json/"),
       "Error get location info: reply body larger than the limit of 65536 bytes"},
      {"refused", {}, refusing.Url("/json/"), "Error get location info: "},
      {"silent past the limit", {}, silent.Url("/json/"), "Error get location info: "},
  };
  for (const Case& c : cases) {
    ScopedLogCapture capture;
    reply = c.reply;
    // Applied before each request; the 0.3 s limit is what ends the silent case.
    UseEndpoint(c.endpoint, "0.3");
    EXPECT_EQ(Request(), false) << c.what;
    if (c.line) {
      EXPECT_TRUE(capture->ContainsSubstring(c.line)) << c.what;
    }
    // A failure must not clear the record either, so it still counts as present.
    EXPECT_TRUE(location->IsHasInfo()) << c.what;
    EXPECT_EQ(location->GetCountryCode(), "US") << c.what;
    EXPECT_EQ(location->GetAddressInfo(), "198.51.100.1") << c.what;
  }
}

TEST_F(UserLocationTest, RegionsComeFromTheFirstRegionListingTheCode) {
  // Codes match in either case, and the first region in table order wins: NA is listed under both
  // oceania and africa and gives oceania, and DE gives gdpr although europe lists it too. An
  // unknown or empty code gives an empty region.
  const std::pair<const char*, const char*> cases[] = {
      {"DE", "gdpr"}, {"NO", "europe"}, {"AM", "europe"}, {"GE", "europe"}, {"NA", "oceania"},
      {"gd", "north america"}, {"US", "north america"}, {"Br", "south america"}, {"AE", "middle east"},
      {"JP", "asia"}, {"ZA", "africa"}, {"XX", ""}, {"", ""}};
  for (const auto& [code, region] : cases) EXPECT_EQ(RegionOf(code), region) << code;
  // The last code looked up was the empty one, so the record has no region; the editor switch
  // alone turns the next answer to true.
  EXPECT_FALSE(location->IsRegionGDPR());
  Application::SetEditor(true);
  EXPECT_TRUE(location->IsRegionGDPR()); // always in the editor
}

TEST_F(UserLocationTest, TheRegionTableHoldsItsEightRegionsInOrder) {
  const auto& table = location->RegionDB();
  std::vector<std::string> names;
  std::size_t entries = 0;
  // A set keeps each code once, so 235 entries against 202 codes means that 33 entries repeat a
  // code from another region.
  std::set<std::string> codes;
  for (const auto& [region, countries] : table) {
    names.push_back(region);
    entries += countries.size();
    for (const auto& [code, name] : countries) codes.insert(code);
  }
  // Order is part of the contract, since a lookup stops at the first region that lists the code.
  EXPECT_EQ(names, (std::vector<std::string>{"gdpr", "europe", "oceania", "africa", "asia", "north america",
                                             "south america", "middle east"}));
  EXPECT_EQ(entries, 235u);
  EXPECT_EQ(codes.size(), 202u);
  // Each gdpr country is also in europe, so moving europe ahead of gdpr would hide the gdpr region
  // completely.
  for (const auto& [code, name] : table.at("gdpr")) EXPECT_TRUE(table.at("europe").contains(code)) << code;
  // The same code names different countries in two regions, so a name can be looked up only
  // together with its region.
  EXPECT_EQ(table.at("oceania").at("na"), "nauru");
  EXPECT_EQ(table.at("africa").at("na"), "namibia");
  EXPECT_EQ(table.at("north america").at("sx"), "saint kitts and nevis");
  EXPECT_EQ(table.at("north america").at("bs"), "bahamas, the");
  EXPECT_EQ(table.at("asia").at("mm"), "burma (myanmar)");
}

} // namespace
