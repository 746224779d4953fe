#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/text/convert_invariant.h"
#include "core/text/string_util.h"
#include "core/text/utf16.h"
#include "core/util/exception.h"
#include "core/util/uri_utils.h"

namespace kavrik::core {
namespace {

template <typename E>
void ExpectThrowWithText(const std::function<void()>& call, const std::string& text) {
  try {
    call();
    ADD_FAILURE() << "expected: " << text;
  } catch (const E& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }
}

TEST(ConvertInvariantTest, ArithmeticSourcesKeepTheirValueAndRange) {
  constexpr std::uint64_t kHuge = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(ConvertInvariant::ToString(0.1f), "0.1");  // not the widened double's digits
  EXPECT_EQ(ConvertInvariant::ToString(kHuge), "18446744073709551615");
  EXPECT_EQ(ConvertInvariant::ToString(true), "True");
  EXPECT_EQ(ConvertInvariant::ToUInt64(kHuge), kHuge);
  EXPECT_THROW(ConvertInvariant::ToInt64(kHuge), OverflowException);
  EXPECT_THROW(ConvertInvariant::ToInt32(std::uint64_t{1} << 63), OverflowException);
  EXPECT_DOUBLE_EQ(ConvertInvariant::ToDouble(kHuge), 18446744073709551615.0);
  EXPECT_THROW(ConvertInvariant::ToByte(-1), OverflowException);
  EXPECT_EQ(ConvertInvariant::ToInt32(2.5f), 2);  // ties to even
  EXPECT_EQ(ConvertInvariant::ToInt16('A'), 65);
  EXPECT_TRUE(ConvertInvariant::ToBoolean(0.5));
}

TEST(ConvertInvariantTest, ToCharTakesOneUtf16Unit) {
  EXPECT_EQ(ConvertInvariant::ToChar("a"), u'a');
  EXPECT_EQ(ConvertInvariant::ToChar("\xC3\xA9"), u'\u00E9');
  EXPECT_EQ(ConvertInvariant::ToChar(JsonValue(0x20AC)), u'\u20AC');
  EXPECT_EQ(ConvertInvariant::ToChar('z'), u'z');
  EXPECT_EQ(ConvertInvariant::ToChar(JsonValue()), u'\0');
  const std::string kOne = "String must be exactly one character long.";
  const std::string kRange = "Value was either too large or too small for a character.";
  ExpectThrowWithText<FormatException>([] { ConvertInvariant::ToChar("ab"); }, kOne);
  ExpectThrowWithText<FormatException>([] { ConvertInvariant::ToChar(""); }, kOne);
  ExpectThrowWithText<FormatException>([] { ConvertInvariant::ToChar("\xF0\x9F\x98\x80"); }, kOne);  // a pair
  ExpectThrowWithText<OverflowException>([] { ConvertInvariant::ToChar(0x10000); }, kRange);
  ExpectThrowWithText<OverflowException>([] { ConvertInvariant::ToChar(-1); }, kRange);
  ExpectThrowWithText<OverflowException>(
      [] { ConvertInvariant::ToChar(std::numeric_limits<std::uint64_t>::max()); }, kRange);
  ExpectThrowWithText<InvalidCastException>([] { ConvertInvariant::ToChar(true); },
                                            "Invalid cast from 'bool' to 'Char'.");
  EXPECT_THROW(ConvertInvariant::ToChar(1.0), InvalidCastException);
}

// The one white-space test of the sign-in: the blanks are U+0009..U+000D and the space, as the
// classic locale's isspace has them; anything else, however invisible, is text.
TEST(StringUtilTest, IsNullOrWhiteSpace) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    bool expected;
  };
  const Case cases[] = {{"absent", std::nullopt, true},
                        {"empty", std::string(), true},
                        {"every blank", std::string(" \t\n\v\f\r"), true},
                        {"a letter among blanks", std::string(" \ta\n"), false},
                        {"a NUL", std::string(1, '\0'), false},
                        {"a no-break space", std::string("\xC2\xA0"), false},
                        {"a token", std::string("token-1"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StringUtil::IsNullOrWhiteSpace(c.text), c.expected);
  }
}

TEST(StringUtilTest, TryParseInvariantFloats) {
  EXPECT_EQ(StringUtil::TryParseInvariant<double>(" -1,234.5e1 "), -12345.0);
  EXPECT_EQ(StringUtil::TryParseInvariant<float>("0.1"), 0.1f);
  EXPECT_FALSE(StringUtil::TryParseInvariant<double>("1,5x").has_value());
  EXPECT_EQ(StringUtil::TryParseInvariant<std::int64_t>("+42"), 42);
}

TEST(Utf8Test, EncodesAndDecodesCodePoints) {
  struct Case {
    char32_t codePoint;
    std::string utf8;
  };
  const Case cases[] = {{U'A', "A"},
                        {U'\u00E9', "\xC3\xA9"},
                        {U'\u20AC', "\xE2\x82\xAC"},
                        {U'\U0001F600', "\xF0\x9F\x98\x80"},
                        {0xD800, "\xEF\xBF\xBD"},
                        {0x110000, "\xEF\xBF\xBD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.codePoint));
    std::string out;
    AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, c.utf8);
  }
  EXPECT_EQ(CodePointAt("x\xF0\x9F\x98\x80", 1), U'\U0001F600');
  EXPECT_EQ(CodePointAt("\xC3", 0), U'\uFFFD');  // cut short
  EXPECT_EQ(CodePointAt("a", 1), U'\0');
}

TEST(HttpUtilityTest, HtmlEncodeAndDecode) {
  EXPECT_EQ(HttpUtility::HtmlEncode("<a href=\"x\">Tom's & Jerry</a>"),
            "&lt;a href=&quot;x&quot;&gt;Tom&#39;s &amp; Jerry&lt;/a&gt;");
  EXPECT_EQ(HttpUtility::HtmlEncode("caf\xC3\xA9"), "caf\xC3\xA9");
  struct Case {
    const char* encoded;
    const char* decoded;
  };
  const Case cases[] = {
      {"&lt;b&gt; &amp;amp; &quot;q&quot;", "<b> &amp; \"q\""},
      {"caf&eacute; &Eacute; &euro;&hearts;", "caf\xC3\xA9 \xC3\x89 \xE2\x82\xAC\xE2\x99\xA5"},
      {"&#233;&#xE9;&#XE9;&#128512;", "\xC3\xA9\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80"},
      {"&unknown; &amp &#xD800; &#1114112; &#; &#x; &#12a;",
       "&unknown; &amp &#xD800; &#1114112; &#; &#x; &#12a;"},
      {"a & b &&lt;", "a & b &<"},
      {"no references", "no references"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(HttpUtility::HtmlDecode(c.encoded), c.decoded);
  }
  const std::string text = "<\"'&>";
  EXPECT_EQ(HttpUtility::HtmlDecode(HttpUtility::HtmlEncode(text)), text);
}

}  // namespace
}  // namespace kavrik::core
