/*
 * Checks UTF-16 counting and cutting over UTF-8 strings, composite format templates and
 * culture-independent parsing. Most cases are rows or single lines that pair an input with its
 * exact result, and SCOPED_TRACE puts the row's name into a failure message. The calls take their
 * whole input as arguments, so no fixture or shared state ties the tests together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/text/date_time.h"
#include "core/text/format.h"
#include "core/text/string_util.h"
#include "core/text/utf16.h"

namespace kavrik::core {
namespace {

// "é" is 2 bytes / 1 unit, "€" 3 bytes / 1 unit, "😀" 4 bytes / 2 units.
TEST(Utf16Test, CountsUnitsAsThePlatformDid) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t units;
  };
  // In the malformed rows each byte that belongs to no valid sequence counts as one unit: the
  // cut-off "\xE2\x82" gives 2 and the encoded surrogate 3. "\xFF" and "a" are separate literals
  // because 'a' is a hex digit and would otherwise be read into the escape.
  const Case cases[] = {
      {"ascii", "hello", 5},
      {"two-byte", "h\xC3\xA9", 2},
      {"three-byte", "\xE2\x82\xAC", 1},
      {"astral", "\xF0\x9F\x98\x80", 2},
      {"malformed lead",
       "\xFF"
       "a",
       2},
      {"truncated sequence", "\xE2\x82", 2},
      {"overlong", "\xC0\xAF", 2},
      {"encoded surrogate", "\xED\xA0\x80", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16Length(c.text), c.units);
  }
}

TEST(Utf16Test, CutsNeverSplitACodePoint) {
  const std::string text =
      "ab\xF0\x9F\x98\x80"
      "c";  // units: a b [pair] c = 5
  EXPECT_EQ(Utf16Cut(text, 2), "ab");
  EXPECT_EQ(Utf16Cut(text, 3), "ab");  // the limit falls inside the pair
  EXPECT_EQ(Utf16Cut(text, 4), "ab\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16Cut(text, 99), text);
  // Starting at unit 4 skips a, b and both halves of the pair. The same position is byte 6 in the
  // next check: two one-byte letters plus the four-byte sequence.
  EXPECT_EQ(Utf16Substring(text, 4), "c");
  EXPECT_EQ(Utf16ToByteOffset(text, 4), 6u);
}

TEST(Utf16Test, ChunksCoverTheWholeText) {
  const std::string text(1000, 'x');
  const auto chunks = Utf16Chunks(text, 900);
  ASSERT_EQ(chunks.size(), 2u);
  // size() counts bytes, which equals units here only because the text is ASCII.
  EXPECT_EQ(chunks[0].size(), 900u);
  EXPECT_EQ(chunks[1].size(), 100u);
  EXPECT_TRUE(Utf16Chunks("", 900).empty());
  // A pair never fits a one-unit chunk; it still makes progress.
  EXPECT_EQ(Utf16Chunks("\xF0\x9F\x98\x80", 1).size(), 1u);
}

TEST(FormatTest, CompositeTemplates) {
  // The last argument is the fraction in 100 ns steps: "fff" below shows its first three digits,
  // 123, and "o" all seven.
  const DateTime time = MakeDateTime(2024, 3, 7, 9, 5, 2, 1234567);
  struct Case {
    const char* name;
    std::string actual;
    std::string expected;
  };
  // The Format calls run while this array is built, before the loop sets a trace. In the escaped
  // row "{{" and "}}" become literal braces around {0}. Ties round away from zero, so 2.25 gives
  // 2.3 and not 2.2. A positive alignment pads on the left, a negative one on the right. The local
  // offset of -150 minutes turns 09:05 into 06:35.
  const Case cases[] = {
      {"positional", Format("{1} {0} {1}", "a", "b"), "b a b"},
      {"escaped braces", Format("{{{0}}}", 5), "{5}"},
      {"D2", Format("{0:D2}:{1:D2}", 5, -3), "05:-03"},
      {"N0", Format("{0:N0}", 1234567), "1,234,567"},
      {"N2 of double", Format("{0:N2}", -1234.5), "-1,234.50"},
      {"N0 rounds half away", Format("{0:N0}", 2.5), "3"},
      {"x2", Format("{0:x2}", 10), "0a"},
      {"X of negative int", Format("{0:X}", -1), "FFFFFFFF"},
      {"x2 of byte", Format("{0:x2}", static_cast<std::uint8_t>(255)), "ff"},
      {"F1", Format("{0:F1}", 2.25), "2.3"},
      {"R shortest", Format("{0:R}", 0.1), "0.1"},
      {"R exponent", Format("{0:R}", 1e20), "1E+20"},
      {"default small", Format("{0}", 0.0001), "0.0001"},
      {"default tiny", Format("{0}", 0.00001), "1E-05"},
      {"default large", Format("{0}", 123456789012345.0), "123456789012345"},
      {"E", Format("{0:E}", 1234.5), "1.234500E+003"},
      {"custom 0.00", Format("{0:0.00}", 3.14159), "3.14"},
      {"custom #,##0", Format("{0:#,##0}", 1234567.0), "1,234,567"},
      {"bool", Format("{0}", true), "True"},
      {"text ignores the format", Format("{0:D2}", "x"), "x"},
      {"alignment", Format("[{0,4}][{1,-3}]", 7, "a"), "[   7][a  ]"},
      {"date pattern", Format("{0:yyyyMMdd HH:mm:ss.fff}", time), "20240307 09:05:02.123"},
      {"date with offset", Format("{0:yyyy-MM-dd HH:mm:sszzz}", time), "2024-03-07 09:05:02+00:00"},
      {"date quoted literal", Format("{0:yyyy-MM-dd'T'HH:mm:ss'Z'}", time), "2024-03-07T09:05:02Z"},
      {"date round trip", Format("{0:o}", time), "2024-03-07T09:05:02.1234567Z"},
      {"date default", Format("{0}", time), "03/07/2024 09:05:02"},
      {"local offset", Format("{0:HH:mm zzz}", LocalDateTime{time, std::chrono::minutes(-150)}),
       "06:35 -02:30"},
      {"null", Format("[{0}]", static_cast<const char*>(nullptr)), "[]"},
      {"NaN", Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(FormatTest, BadTemplatesComeBackUnformatted) {
  const char* templates[] = {"{1}", "{0", "}", "{x}", "{0:D2}", "a {0} {"};
  for (const char* t : templates) {
    SCOPED_TRACE(t);
    // D2 accepts integers, so that template is bad only with a double; the others fail with the
    // integer 1 too. Comparing through std::string compares text, not pointers.
    const std::string formatted = std::string(t) == "{0:D2}" ? Format(t, 1.5) : Format(t, 1);
    EXPECT_EQ(formatted, t);
    const FormatArg args[] = {FormatArg(1)};
    if (std::string(t) != "{0:D2}") {
      EXPECT_FALSE(TryFormat(t, args).has_value());
    }
  }
}

TEST(StringUtilTest, InvariantParsing) {
  EXPECT_EQ(StringUtil::TryParseInvariant<int>("  -42 "), -42);
  EXPECT_EQ(StringUtil::TryParseInvariant<int>("+7"), 7);
  EXPECT_EQ(StringUtil::TryParseInvariant<std::int64_t>("-9223372036854775808"), INT64_MIN);
  // One above the largest 32-bit int: overflow gives an empty result instead of wrapping.
  EXPECT_FALSE(StringUtil::TryParseInvariant<int>("2147483648"));
  EXPECT_FALSE(StringUtil::TryParseInvariant<int>("1.0"));
  EXPECT_FALSE(StringUtil::TryParseInvariant<std::uint32_t>("-1"));
  // The comma is skipped as a group separator, so this is 1234.5 times 10.
  EXPECT_DOUBLE_EQ(*StringUtil::TryParseDouble(" 1,234.5e1 "), 12345.0);
  // A number too large for a double becomes infinity, while the word "inf" is refused below.
  EXPECT_TRUE(std::isinf(*StringUtil::TryParseDouble("1e400")));
  EXPECT_TRUE(std::isnan(*StringUtil::TryParseDouble("NaN")));
  EXPECT_FALSE(StringUtil::TryParseDouble("inf"));
  EXPECT_FALSE(StringUtil::TryParseDouble("1,5.0.1"));
  // Parentheses mean a negative number. The second argument is the fallback for text that does not
  // parse, as "x" shows.
  EXPECT_FLOAT_EQ(StringUtil::ParseFloat("(1.5)", 0), -1.5f);
  EXPECT_FLOAT_EQ(StringUtil::ParseFloat("x", 9), 9.0f);
  EXPECT_EQ(StringUtil::ParseInt("12x", -1), -1);
  EXPECT_TRUE(StringUtil::ParseBool("TRUE", false));
  EXPECT_FALSE(StringUtil::ParseBool("yes", false));
  EXPECT_EQ(StringUtil::ToStringInvariant(0.5, "F3"), "0.500");
  // "\r\n" counts as one break, and the final "\n" adds no empty line.
  EXPECT_EQ(StringUtil::SplitLines("a\r\nb\rc\n"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace kavrik::core
