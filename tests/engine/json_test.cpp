// The JSON facility: exact compact text of described records, reading it back
// (standard and single-quoted input), member order of maps, the errors bad
// input gives, and the text view of fields that tools use.
#include "Engine/Json/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

using namespace Engine;

namespace {

// Tests build this record with positional braces such as {"1.0", false, 5, 2}, so reordering the
// members changes what those initialisers mean. The default level of 3 is not zero, which lets a
// test tell a missing member from one read as empty.
struct PlayerSecret {
  std::string lastVersion;
  bool isNoAds = false;
  int gold = 0;
  int level = 3;
  friend bool operator==(const PlayerSecret&, const PlayerSecret&) = default;

  // The order of the Add calls is the order of members in the written text, and the exact-text
  // tests below depend on it.
  static void DescribeFields(FieldList<PlayerSecret>& f) {
    f.Add("lastVersion", &PlayerSecret::lastVersion);
    f.Add("isNoAds", &PlayerSecret::isNoAds);
    f.Add("gold", &PlayerSecret::gold);
    f.Add("level", &PlayerSecret::level);
  }
};

// Blue skips to 5 so its number differs from its position. JSON carries the number: Blue is
// written as 5, and 5 reads back as Blue.
enum class Color : int { Red = 0, Green = 1, Blue = 5 };

// Gathers one field of each kind the reader and writer handle, including a reference that can be
// null, two maps with different ordering rules and a value reached only through accessors.
class Profile {
public:
  std::string name;
  Color color = Color::Red;
  OrderedMap<std::string, int> counts;
  std::shared_ptr<PlayerSecret> secret;
  std::shared_ptr<PlayerSecret> other;
  DateTime when;
  std::vector<float> speeds;
  double ratio = 0;
  std::optional<int> maybe;
  int64_t big = 0;
  // Integer keys have to become quoted member names in JSON, so key 1 is written as "1" and parsed
  // back to an int on reading.
  std::map<int, std::string> byLevel;

  int Score() const { return m_score; }
  void SetScore(int score) { m_score = score; }

  // Reading creates new PlayerSecret objects, so comparing the shared pointers themselves would
  // compare addresses and fail. The lambda compares what they point to: two nulls are equal, and
  // one null against a record is not.
  friend bool operator==(const Profile& a, const Profile& b) {
    const auto same = [](const auto& x, const auto& y) { return (!x && !y) || (x && y && *x == *y); };
    return a.name == b.name && a.color == b.color && a.counts == b.counts && same(a.secret, b.secret) &&
           same(a.other, b.other) && a.when == b.when && a.speeds == b.speeds && a.ratio == b.ratio &&
           a.maybe == b.maybe && a.big == b.big && a.byLevel == b.byLevel && a.m_score == b.m_score;
  }

  static void DescribeFields(FieldList<Profile>& f) {
    f.Add("name", &Profile::name);
    f.Add("color", &Profile::color);
    f.Add("counts", &Profile::counts);
    f.Add("secret", &Profile::secret);
    f.Add("other", &Profile::other);
    f.Add("when", &Profile::when);
    f.Add("speeds", &Profile::speeds);
    f.Add("ratio", &Profile::ratio);
    f.Add("maybe", &Profile::maybe);
    f.Add("big", &Profile::big);
    f.Add("byLevel", &Profile::byLevel);
    // Score is described by a getter and setter pair instead of a member pointer, so writing calls
    // Score and reading calls SetScore.
    f.Add("score", &Profile::Score, &Profile::SetScore);
  }

private:
  int m_score = 0;
};

// The values are picked so that a loss of order, precision or time offset shows up in the text.
// The members secret and maybe are left unset so that null is written for both an empty pointer
// and an empty optional.
Profile SampleProfile() {
  Profile p;
  p.name = "Ann";
  p.color = Color::Blue;
  // "zeta" goes in before "alpha" so that insertion order and sorted order differ; OrderedMap must
  // write zeta first.
  p.counts.insert_or_assign("zeta", 1);
  p.counts.insert_or_assign("alpha", 2);
  p.other = std::make_shared<PlayerSecret>(PlayerSecret{"1.0", true, 5, 2});
  // 1,600,000,000 seconds is 2020-09-13T12:26:40Z. Half a second of ticks adds the .5, and the 120
  // minute offset moves the clock to 14:26:40.5+02:00.
  p.when = DateTime::FromUnixSeconds(1'600'000'000)->AddTicks(DateTime::TicksPerSecond / 2).ToLocal(120);
  p.speeds = {0.1f, 2.5f, 1e20f};
  p.ratio = 0.1;
  // This is 2^53 + 1. A reader or writer that passed integers through a double would turn it into
  // 9007199254740992.
  p.big = 9'007'199'254'740'993; // not representable as a double
  // Given as 2 then 1, but std::map sorts by key, so the text lists "1" before "2".
  p.byLevel = {{2, "two"}, {1, "one"}};
  p.SetScore(42);
  return p;
}

// Runs the read and returns the JsonError message. Another exception type is not caught here and
// fails the test, while a read that succeeds returns "no error", which matches none of the
// expected messages.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const JsonError& e) {
    return e.what();
  }
  return "no error";
}

} // namespace

TEST(Json, PlayerSecretRoundTripsToCompactText) {
  const PlayerSecret secret{"1.0", false, 5, 2};
  const std::string text = Json::ToJson(secret);
  EXPECT_EQ(text, R"({"lastVersion":"1.0","isNoAds":false,"gold":5,"level":2})");
  EXPECT_EQ(Json::FromJson<PlayerSecret>(text), secret);
}

TEST(Json, NestedRecordsMapsEnumsNullsAndDates) {
  const Profile profile = SampleProfile();
  const std::string text = Json::ToJson(profile);
  EXPECT_EQ(text, R"({"name":"Ann","color":5,"counts":{"zeta":1,"alpha":2},"secret":null,)"
                  R"("other":{"lastVersion":"1.0","isNoAds":true,"gold":5,"level":2},)"
                  R"("when":"2020-09-13T14:26:40.5+02:00","speeds":[0.1,2.5,1e+20],"ratio":0.1,"maybe":null,)"
                  R"("big":9007199254740993,"byLevel":{"1":"one","2":"two"},"score":42})");
  const Profile back = Json::FromJson<Profile>(text);
  EXPECT_EQ(back, profile);
  // The +02:00 suffix must bring back a local time and not just the same instant.
  EXPECT_EQ(back.when.Kind(), DateTimeKind::Local);

  // Top-level values of every kind, and null references.
  EXPECT_EQ(Json::ToJson(profile.when.ToUtc()), R"("2020-09-13T12:26:40.5Z")");
  EXPECT_EQ(Json::FromJson<DateTime>(R"("2020-09-13T12:26:40.5Z")"), profile.when.ToUtc());
  EXPECT_EQ(Json::ToJson(std::shared_ptr<PlayerSecret>()), "null");
  // Empty text is accepted for a reference and gives null, whereas blank text for a plain record
  // is the error "JSON: empty text" in the bad input test.
  EXPECT_EQ(Json::FromJson<std::shared_ptr<PlayerSecret>>(""), nullptr);
  EXPECT_EQ(Json::FromJson<std::shared_ptr<PlayerSecret>>("null"), nullptr);
  // Elements are matched by enum value, not position: 5 is Blue although Color has only three
  // members.
  EXPECT_EQ(Json::FromJson<std::vector<Color>>("[0,5,1]"),
            (std::vector<Color>{Color::Red, Color::Blue, Color::Green}));
  // Null for a value record, string or container reads as its empty value.
  const Profile nulls = Json::FromJson<Profile>(R"({"name":null,"counts":null,"other":null,"speeds":null})");
  EXPECT_EQ(nulls, Profile());
}

// An unknown member is skipped without an error, and its path goes to the innermost UnknownMembers
// alive at the time. The paths have no leading "$", unlike those in error messages.
TEST(Json, UnknownMembersAreNotedByPathOnlyWhileALogLives) {
  const std::string text = R"({"nick":"x","counts":{"a":1},"other":{"gold":2,"hat":true},"byLevel":{"3":"c"}})";
  (void)Json::FromJson<Profile>(text); // passed over in silence
  Json::UnknownMembers outer;
  {
    Json::UnknownMembers inner;
    const Profile read = Json::FromJson<Profile>(text);
    EXPECT_EQ(read.other->gold, 2);
    // Only "nick" and "other.hat" are unknown. The keys "a" and "3" belong to maps, which accept
    // new names, so they are not noted.
    EXPECT_EQ(inner.Paths(), (std::vector<std::string>{"nick", "other.hat"}));
  }
  (void)Json::FromJson<std::vector<PlayerSecret>>(R"([{"gold":1},{"level":2,"wings":0}])");
  // With inner gone, notes go to outer again. It holds nothing from the earlier reads: the first
  // ran before it existed and the second was taken by inner. The index counts from zero, so [1] is
  // the second record.
  EXPECT_EQ(outer.Paths(), std::vector<std::string>{"[1].wings"});
}

TEST(Json, NumbersStringsAndSpecialValuesRoundTrip) {
  struct Numbers {
    float f = 0;
    double d = 0;
    uint64_t u = 0;
    int8_t small = 0;
    std::string s;
    static void DescribeFields(FieldList<Numbers>& f) {
      f.Add("f", &Numbers::f).Add("d", &Numbers::d).Add("u", &Numbers::u).Add("small", &Numbers::small);
      f.Add("s", &Numbers::s);
    }
  };
  // The string mixes a quote, backslash, slash, control characters, a two-byte letter, the line
  // separator U+2028 and a lone 0xff byte that is not valid UTF-8.
  const Numbers n{std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                  18446744073709551615u, -128, "q\"\\/\b\f\n\r\t\x01 \xc3\xa9 \xe2\x80\xa8 \xff!"};
  const std::string text = Json::ToJson(n);
  // Slash and the accented letter are written as they are, U+2028 is escaped, and the invalid byte
  // becomes U+FFFD (ef bf bd). Ordinary literals sit between the raw ones because raw literals do
  // not process \x escapes.
  EXPECT_EQ(text, R"({"f":"NaN","d":"-Infinity","u":18446744073709551615,"small":-128,)"
                  R"("s":"q\"\\/\b\f\n\r\t\u0001 )"
                  "\xc3\xa9"
                  R"( \u2028 )"
                  "\xef\xbf\xbd"
                  R"(!"})");
  const Numbers back = Json::FromJson<Numbers>(text);
  // NaN never equals itself, so this field needs isnan in place of EXPECT_EQ.
  EXPECT_TRUE(std::isnan(back.f));
  EXPECT_EQ(back.d, n.d);
  EXPECT_EQ(back.u, n.u);
  // Compared with a spelled-out string and not with n.s, since the 0xff byte was replaced when
  // writing and cannot come back.
  EXPECT_EQ(back.s, "q\"\\/\b\f\n\r\t\x01 \xc3\xa9 \xe2\x80\xa8 \xef\xbf\xbd!");

  // Shortest text that reads back to the same float, across all magnitudes.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    // A random 32-bit pattern used as a float spreads the samples over all exponents, subnormals
    // included. The fixed seed repeats the same sequence on each run.
    const uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    // NaN would fail the equality below, and the special values are written as strings, as checked
    // above.
    if (!std::isfinite(v)) continue;
    const std::string t = Json::ToJson(v);
    ASSERT_EQ(Json::FromJson<float>(t), v) << t;
  }
  // This text is slightly above the largest float but less than half a step away, so it must round
  // down to the maximum and not count as out of range.
  EXPECT_EQ(Json::FromJson<float>("3.4028235e38"), std::numeric_limits<float>::max());
  // Widened to double, 0.3f is about 0.3000000119, so the writer has to use the float's own
  // precision to get "0.3".
  EXPECT_EQ(Json::ToJson(0.3f), "0.3");
  EXPECT_EQ(Json::ToJson(0.3), "0.3");
  // A fraction of zero is still a whole number for an int field; 5.5 is refused in the bad input
  // test.
  EXPECT_EQ(Json::FromJson<int>("5.0"), 5);
}

TEST(Json, FloatsAreRoundedOnceFromTheirTextAndKeepTheSignOfZero) {
  // Compares bit patterns because -0.0f == 0.0f is true and would hide a lost sign.
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  // The text lies just below a float midpoint; as a double it lands on the
  // midpoint, and narrowing that rounds to the float above.
  EXPECT_EQ(bits(Json::FromJson<float>("7.038531e-26")), bits(0x1.5c87fap-84f));
  EXPECT_EQ(bits(Json::FromJson<float>(Json::ToJson(0x1.5c87fap-84f))), bits(0x1.5c87fap-84f));
  // The double ends in fb, exactly halfway between the floats ending in fa and fc. Ties go to the
  // even neighbour, fc, so narrowing this double would miss the correct fa.
  EXPECT_EQ(Json::FromJson<double>("7.038531e-26"), 0x1.5c87fbp-84); // doubles as before

  // The bracketed case checks that the sign also survives for a number inside an array, and the
  // first character selects which type to read.
  for (const char* text : {"-0", "-0.0", "-0e0", "[-0]"}) {
    const float f = text[0] == '[' ? Json::FromJson<std::vector<float>>(text).at(0) : Json::FromJson<float>(text);
    EXPECT_EQ(bits(f), bits(-0.0f)) << text;
    const double d = text[0] == '[' ? Json::FromJson<std::vector<double>>(text).at(0) : Json::FromJson<double>(text);
    EXPECT_TRUE(std::signbit(d)) << text;
  }
  EXPECT_EQ(bits(Json::FromJson<float>(Json::ToJson(-0.0f))), bits(-0.0f));
  // An int has no negative zero, so the sign is dropped without an error.
  EXPECT_EQ(Json::FromJson<int>("-0"), 0);
  EXPECT_EQ(Json::FromJson<std::string>("'-0'"), "-0"); // inside strings nothing changes
  EXPECT_EQ(bits(Json::FromJson<float>("1e-50")), bits(0.0f)); // too small reads as zero, as before
}

// The \\' in the source reaches the parser as an escaped quote, while the double quotes and the
// tab arrive bare inside the single-quoted string. The unknown array with its nested object has to
// be skipped whole.
TEST(Json, ReadsSingleQuotedTextWithTabsAndLineBreaks) {
  const PlayerSecret secret =
      Json::FromJson<PlayerSecret>("{\n\t'lastVersion': 'it\\'s \"1.0\"\tbeta',\r\n\t'gold': 7,\n"
                                   "\t\"unknown\": [1, {'a': 'b'}]\n}");
  EXPECT_EQ(secret.lastVersion, "it's \"1.0\"\tbeta");
  EXPECT_EQ(secret.gold, 7);
  EXPECT_EQ(secret.level, 3); // missing members keep the record's defaults
  EXPECT_FALSE(secret.isNoAds);

  PlayerSecret existing{"0.9", true, 1, 8};
  // Reading into an existing record changes only the members named in the text. Level stays 8 and
  // does not fall back to the default 3.
  Json::FromJsonInto("{'gold':2}", existing);
  EXPECT_EQ(existing, (PlayerSecret{"0.9", true, 2, 8}));
}

TEST(Json, MapsKeepTheDocumentsMemberOrder) {
  // The regions are deliberately out of alphabetical order; a sorted map would start with AF. The
  // empty AF list must also survive as [].
  const auto regions = Json::FromJson<OrderedMap<std::string, std::vector<std::string>>>(
      "{'EU': ['FR','DE'], 'AS': ['JP'], 'AF': [], 'AM': ['US','BR']}");
  std::vector<std::string> keys;
  for (const auto& [key, countries] : regions)
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"EU", "AS", "AF", "AM"}));
  EXPECT_EQ(regions.at("AM"), (std::vector<std::string>{"US", "BR"}));
  EXPECT_EQ(Json::ToJson(regions), R"({"EU":["FR","DE"],"AS":["JP"],"AF":[],"AM":["US","BR"]})");
  // A repeated name keeps its first place and takes the last value.
  EXPECT_EQ(Json::ToJson(Json::FromJson<OrderedMap<std::string, int>>(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
}

// A message names the place as a path from the root "$", with .name for members and [n] for
// elements. An error at the top level has no path.
TEST(Json, BadInputGivesOneClearError) {
  // Each read is wrapped in a lambda so that it throws inside ErrorOf and not while the table is
  // being built.
  const struct {
    std::function<void()> read;
    const char* message;
  } cases[] = {
      {[] { Json::FromJson<PlayerSecret>(R"({"gold":"5"})"); },
       "JSON at $.gold: expected a whole number, found a string"},
      {[] { Json::FromJson<PlayerSecret>(R"({"gold":5.5})"); },
       "JSON at $.gold: number 5.5 is not a whole number"},
      {[] { Json::FromJson<PlayerSecret>(R"({"gold":3000000000})"); },
       "JSON at $.gold: number 3000000000 is out of range"},
      {[] { Json::FromJson<PlayerSecret>(R"({"gold":null})"); },
       "JSON at $.gold: expected a whole number, found null"},
      {[] { Json::FromJson<PlayerSecret>(R"({"isNoAds":1})"); },
       "JSON at $.isNoAds: expected a boolean, found a number"},
      {[] { Json::FromJson<PlayerSecret>("[1,2]"); }, "JSON: expected an object, found an array"},
      {[] { Json::FromJson<PlayerSecret>(" \n"); }, "JSON: empty text"},
      {[] { Json::FromJson<Profile>(R"({"speeds":[1,"x"]})"); },
       "JSON at $.speeds[1]: expected a number, found a string"},
      {[] { Json::FromJson<Profile>(R"({"other":{"level":true}})"); },
       "JSON at $.other.level: expected a whole number, found a boolean"},
      {[] { Json::FromJson<Profile>(R"({"when":"2020-13-01T00:00:00"})"); },
       "JSON at $.when: \"2020-13-01T00:00:00\" is not an ISO 8601 date-time"},
      {[] { Json::FromJson<Profile>(R"({"byLevel":{"x":"y"}})"); },
       "JSON at $.byLevel.x: member name \"x\" is not a whole number in range"},
      {[] { Json::FromJson<float>("1e39"); }, "JSON: number 1e+39 is out of range"},
      {[] { Json::FromJson<std::vector<int>>(std::string(300, '[') + std::string(300, ']')); },
       "JSON: nested deeper than 256 levels"},
  };
  // Details to keep: null is refused for a number though it is accepted for strings and
  // containers, 3000000000 exceeds the int maximum of 2147483647, and "1e39" is reported as 1e+39,
  // reformatted from the input. The 300 nested arrays exceed the limit of 256.
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf(c.read), c.message);

  // Malformed text: the parser's position and reason, behind one prefix.
  for (const char* text : {R"({"gold":5)", "{'gold':5,}", "{gold:5}", "{\"a\":\"\xff\"}", "'open", "{} {}"})
    EXPECT_EQ(ErrorOf([&] { Json::FromJson<PlayerSecret>(text); }).rfind("JSON: invalid text: ", 0), 0u)
        << text;

  PlayerSecret kept{"1.0", false, 5, 2};
  // Gold is valid and comes before the bad level, so a reader that wrote straight into the target
  // would leave gold at 9.
  EXPECT_THROW(Json::FromJsonInto(R"({"gold":9,"level":"x"})", kept), JsonError);
  EXPECT_EQ(kept, (PlayerSecret{"1.0", false, 5, 2})); // nothing half-read
}

namespace {

// JSON writes the number even though names are registered for this enum below; only the field text
// view shows the name.
enum class Mode : uint8_t { Off = 0, Slow = 1, Fast = 2 };

// The field tests address these members by index in DescribeFields order, so a field added in the
// middle shifts the numbers used there.
struct Tuning {
  bool enabled = false;
  int count = 0;
  int64_t total = 0;
  float speed = 0;
  double precise = 0;
  Mode mode = Mode::Off;
  PlayerSecret nested;
  static void DescribeFields(FieldList<Tuning>& f) {
    f.Add("enabled", &Tuning::enabled).Add("count", &Tuning::count).Add("total", &Tuning::total);
    f.Add("speed", &Tuning::speed).Add("precise", &Tuning::precise).Add("mode", &Tuning::mode);
    f.Add("nested", &Tuning::nested);
  }
};

struct DerivedTuning : Tuning {
  std::string label;
  static void DescribeFields(FieldList<DerivedTuning>& f) {
    // Inheriting first puts the base fields at indexes 0 to 6 and label at 7, which is also their
    // order in the written JSON.
    f.Inherit<Tuning>();
    f.Add("label", &DerivedTuning::label);
  }
};

} // namespace

// A specialisation has to be in a namespace enclosing the primary template, so it cannot sit in
// the unnamed namespace with Mode. It must also come before the first use of FieldInfos that needs
// it.
template <> struct Engine::EnumMembers<Mode> {
  static constexpr EnumMember<Mode> list[] = {{Mode::Off, "Off"}, {Mode::Slow, "Slow"}, {Mode::Fast, "Fast"}};
};

TEST(Json, FieldInfosShowAndEditFieldsAsText) {
  const auto& infos = FieldInfos<DerivedTuning>();
  std::vector<std::string> names, types;
  for (const FieldInfo& info : infos) {
    names.push_back(info.name);
    types.emplace_back(info.typeName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"enabled", "count", "total", "speed", "precise", "mode",
                                             "nested", "label"}));
  EXPECT_EQ(types,
            (std::vector<std::string>{"bool", "int", "long", "float", "double", "enum", "other", "string"}));

  DerivedTuning t;
  t.speed = 0.1f;
  t.precise = 1.0 / 3.0;
  t.mode = Mode::Slow;
  // The infos describe the type and hold no object, so each call is given the address of the
  // record to read.
  const auto text = [&](std::size_t i) { return infos[i].getText(&t); };
  EXPECT_EQ(text(0), "False");
  EXPECT_EQ(text(3), "0.1");
  // Field text shows a double with fifteen significant digits.
  EXPECT_EQ(text(4), "0.333333333333333");
  EXPECT_EQ(text(5), "Slow");
  EXPECT_EQ(text(6), R"({"lastVersion":"","isNoAds":false,"gold":0,"level":3})");

  // The rows run in order on the same object, so a refused edit must still show the value left by
  // the row before it. Booleans ignore case and outer spaces, enum names are case-sensitive but
  // numbers also work, and strings keep their spaces. 99999999999 is too big for the int field but
  // fits the long one.
  const struct {
    std::size_t field;
    const char* input;
    bool accepted;
    const char* shown; // the field's text afterwards
  } edits[] = {
      {0, " TRUE ", true, "True"},
      {0, "yes", false, "True"},
      {1, "-12", true, "-12"},
      {1, "12.5", false, "-12"},
      {1, "99999999999", false, "-12"},
      {2, "99999999999", true, "99999999999"},
      {3, "1,5", true, "1.5"},
      {3, "fast", false, "1.5"},
      {4, "2.25", true, "2.25"},
      {5, "Fast", true, "Fast"},
      {5, "2", true, "Fast"},
      {5, "fast", false, "Fast"},
      {6, "{'gold':4}", true, R"({"lastVersion":"","isNoAds":false,"gold":4,"level":3})"},
      {6, "{'gold':'x'}", false, R"({"lastVersion":"","isNoAds":false,"gold":4,"level":3})"},
      {7, " as is ", true, " as is "},
  };
  for (const auto& e : edits) {
    EXPECT_EQ(infos[e.field].setFromText(&t, e.input), e.accepted) << names[e.field] << " <- " << e.input;
    EXPECT_EQ(text(e.field), e.shown) << names[e.field] << " <- " << e.input;
  }
  EXPECT_EQ(t.total, 99999999999);

  // The base's fields are written through the derived record too.
  EXPECT_EQ(Json::ToJson(t), R"({"enabled":true,"count":-12,"total":99999999999,"speed":1.5,"precise":2.25,)"
                             R"("mode":2,"nested":{"lastVersion":"","isNoAds":false,"gold":4,"level":3},)"
                             R"("label":" as is "})");
}
