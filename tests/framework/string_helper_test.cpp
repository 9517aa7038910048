// The cached number texts and the delimiter cuts, as tables.
#include "Framework/StringHelper.h"

#include <gtest/gtest.h>

TEST(StringHelper, GetNumberHandsOutOneStringPerNumber) {
  const std::string& seven = StringHelper::GetNumber(7);
  EXPECT_EQ(&StringHelper::GetNumber(7), &seven);
  for (int i = 0; i < 1000; ++i)
    StringHelper::GetNumber(i); // growth keeps earlier texts in place
  EXPECT_EQ(&StringHelper::GetNumber(7), &seven);
  EXPECT_EQ(seven, "7");
  EXPECT_EQ(StringHelper::GetNumber(-3), "-3");
  EXPECT_EQ(StringHelper::GetNumber(0), "0");
  EXPECT_EQ(StringHelper::GetNumber(1234567), "1234567");
  EXPECT_EQ(StringHelper::GetNumber(INT32_MIN), "-2147483648");
}

TEST(StringHelper, RemoveBetweenString) {
  struct Case {
    const char *input, *start, *end, *expected;
  };
  const Case cases[] = {
      {"ab(x)cd", "(", ")", "abcd"},     {"ab()cd", "(", ")", "ab()cd"}, // empty pair stays
      {"a)b(c", "(", ")", "a)b(c"},                                      // closing before opening
      {"ab)cd", "(", ")", "ab)cd"},                                      // no opening
      {"ab(cd", "(", ")", "ab(cd"},                                      // no closing
      {"a(b(c)d)e", "(", ")", "ae"},                                     // nested: first ( to last )
      {"a(b)c(d)e", "(", ")", "ae"},                                     // repeated
      {"x<<abc>>y", "<<", ">>", "x<>y"},                          // last char of start .. first char of end
      {"x<<>>y", "<<", ">>", "x<<>>y"},  {"abc", "", ")", "abc"}, // empty delimiters: unchanged
      {"abc", "(", "", "abc"},           {"", "(", ")", ""},
      // Delimiters outside ASCII are cut as whole characters.
      {"x【y】z", "【", "】", "xz"},      {"x【】z", "【", "】", "x【】z"},
      {"é«ab»é", "«", "»", "éé"},        {"x«<a>»y", "«<", ">»", "x«»y"},
      {"a😀b😀c", "😀", "😀", "ac"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringHelper::RemoveBetweenString(c.input, c.start, c.end), c.expected) << c.input;
  EXPECT_EQ(StringHelper::RemoveBetweenParenthesis("Rope (Clone)"), "Rope ");
}

TEST(StringHelper, GetBetweenString) {
  struct Case {
    const char *input, *start, *end, *expected;
  };
  const Case cases[] = {
      {"a[b]c", "[", "]", "[b]"},
      {"a[b", "[", "]", ""},
      {"a]b[c", "[", "]", ""},     // no ] after the [
      {"[x][y]", "[", "]", "[x]"}, // first end after the start
      {"<<a>>b>>", "<<", ">>", "<<a>>"},
      {"<<>>", "<<", ">>", "<<>>"},
      {"abc", "", "c", ""}, // empty delimiters: empty text
      {"abc", "a", "", ""},
      {"abc", "x", "c", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringHelper::GetBetweenString(c.input, c.start, c.end), c.expected) << c.input;
}
