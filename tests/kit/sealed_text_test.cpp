#include "kit/common/sealed_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "tests/kit/sealed_text_checks.h"

namespace kavrik::kit {
namespace {

using Key = std::array<std::uint8_t, SealedText::kKeyBytes>;

Key KeyOf(std::uint8_t fill) {
  Key key{};
  key.fill(fill);
  key[0] = 0x5a;
  return key;
}

// The hex digit at `index` changed to another digit.
std::string Flip(std::string text, std::size_t index) {
  text[index] = text[index] == '0' ? '1' : '0';
  return text;
}

// The secret is neither in the stored text nor in its ciphertext. A secret of hex digits ("1234")
// is not searched for in the stored hex, where random bytes spell it now and then: its ciphertext
// blocks are set against its own blocks instead. A secret with a character the stored text never
// holds cannot be found there by chance, only by a fault.
TEST(SealedTextTest, RoundTripsWithoutShowingTheSecret) {
  const std::string secrets[] = {
      "", "1234", "a PIN of exactly 16", std::string(1000, '7'), "\xc3\xa9t\xc3\xa9", "PIN 1234"};
  for (const std::string& secret : secrets) {
    SCOPED_TRACE(secret.size());
    const auto sealed = SealedText::Seal(KeyOf(1), secret);
    ASSERT_TRUE(sealed.has_value());
    EXPECT_TRUE(sealed->starts_with("v1:"));
    EXPECT_TRUE(testing::CipherHidesSecret(*sealed, secret));
    if (secret.find_first_not_of("0123456789abcdef") != std::string::npos) {
      EXPECT_EQ(sealed->find(secret), std::string::npos);
    }
    EXPECT_EQ(SealedText::Open(KeyOf(1), *sealed), secret);
  }
}

TEST(SealedTextTest, EachSealDrawsAFreshVector) {
  const auto first = SealedText::Seal(KeyOf(1), "1234");
  const auto second = SealedText::Seal(KeyOf(1), "1234");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NE(first->substr(0, 3 + 32), second->substr(0, 3 + 32));
}

TEST(SealedTextTest, RefusesEveryTextThatIsNotItsOwn) {
  const std::string good = *SealedText::Seal(KeyOf(1), "1234");
  // "v1:" + 32 hex digits of vector + 32 of one cipher block + 64 of MAC.
  ASSERT_EQ(good.size(), 3u + 32 + 32 + 64);
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"plain text of an older build", "1234"},
      {"empty", ""},
      {"another version", "v2:" + good.substr(3)},
      {"no prefix", good.substr(3)},
      {"changed vector", Flip(good, 3)},
      {"changed ciphertext", Flip(good, 3 + 32 + 5)},
      {"changed MAC", Flip(good, good.size() - 1)},
      {"upper-case hex of another text", "v1:" + std::string(128, 'A')},
      {"odd hex length", good.substr(0, good.size() - 1)},
      {"not hex", good.substr(0, good.size() - 2) + "zz"},
      {"MAC only", "v1:" + good.substr(good.size() - 64)},
      {"a block short", good.substr(0, 3 + 32) + good.substr(3 + 64)},
      {"extra byte", good + "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SealedText::Open(KeyOf(1), c.text), std::nullopt);
  }
  EXPECT_EQ(SealedText::Open(KeyOf(2), good), std::nullopt) << "another install's key";
}

}  // namespace
}  // namespace kavrik::kit
