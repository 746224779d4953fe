/*
 * Pins the exact text and rounding of the formatting helpers for chip amounts, times, names,
 * cards, event labels, dates and percentages. Most tests build a table of named rows and compare
 * them in one loop, with SCOPED_TRACE putting the row's name into a failure. In most tables the
 * helper already runs while the table is built, so the loop compares finished strings. The shared
 * fixture captures the log, which matters where a helper answers bad input with a fallback value
 * and a message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/util/card_extensions.h"
#include "app/util/string_extensions.h"
#include "app/util/util.h"
#include "core/text/date_time.h"
#include "tests/core/log_capture.h"

namespace kavrik::app {
namespace {

using UtilFormatTest = core::testing::LogCaptureTest;

// Amounts from 1,000,000 up are divided by a million and rounded to two decimals: 12,345,678
// becomes 12.35 M. The comparison uses the signed value, so a large negative amount stays long.
// There is no larger unit, hence 2,000.00 M for two billion, and `full` switches the shortening
// off.
TEST_F(UtilFormatTest, ChipAmountsShortenFromOneMillion) {
  struct Case {
    const char* name;
    std::int64_t chip;
    bool dollar;
    bool full;
    const char* expected;
  };
  const Case cases[] = {
      {"zero", 0, false, false, "0"},
      {"negative stays long", -12'345'678, false, false, "-12,345,678"},
      {"just below a million", 999'999, false, false, "999,999"},
      {"below a million with dollar", 999'999, true, false, "$999,999"},
      {"one million", 1'000'000, false, false, "1.00 M"},
      {"one and a half million", 1'500'000, false, false, "1.50 M"},
      {"millions with dollar", 12'345'678, true, false, "$12.35 M"},
      {"full number", 12'345'678, false, true, "12,345,678"},
      {"full number with dollar", 1'000'000, true, true, "$1,000,000"},
      {"billions", 2'000'000'000, false, false, "2,000.00 M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Util::ChipFormat(c.chip, c.dollar, c.full), c.expected);
  }
}

// In the min-max form each amount is shortened on its own, so 500 stays long beside 2.00 M.
TEST_F(UtilFormatTest, PrefixedChipAmountsWarnOnMissingPrefix) {
  EXPECT_EQ(Util::ChipFormat("Wallet: ", 1'500'000, true, false), "Wallet: $1.50 M");
  EXPECT_EQ(Util::ChipFormatForMinMax("Buy-in ", 500, "/", 2'000'000), "Buy-in 500/2.00 M");
  // Asserted before the bad calls, so that the two entries counted below can only come from them.
  EXPECT_TRUE(capture_->Messages().empty());

  // An empty prefix is handled differently by the two helpers: ChipFormat logs and still returns
  // the amount, while ChipFormatForMinMax logs and returns an empty text. Both write the same
  // message.
  EXPECT_EQ(Util::ChipFormat("", 1'000, false, false), "1,000");
  EXPECT_EQ(Util::ChipFormatForMinMax("", 1, "/", 2), "");
  const auto entries = capture_->Entries();
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.level, core::logging::LogLevel::Warn);
    EXPECT_EQ(entry.message, "[Util]::ChipFormat: Prefix is null!");
  }
  EXPECT_EQ(Util::DecimalFormat(1'234'567), "1,234,567");
}

// With a label the format shows hours and minutes only: 3,725 seconds are 1 h 2 min 5 s and print
// as 01h 02m. Under a minute it shows 01, so the text never reads as zero. Whole days are dropped:
// 90,180 less 86,400 leaves 3,780 seconds, or 01h 03m. The clock form keeps the seconds and does
// show zero.
TEST_F(UtilFormatTest, TimeFormats) {
  struct Case {
    const char* name;
    std::string actual;
    const char* expected;
  };
  const Case cases[] = {
      {"hours and minutes", Util::TimeFormat(3'725, "Next"), "Next In 01h 02m"},
      {"below a minute shows 01", Util::TimeFormat(59, ""), " In 00h 01m"},
      {"zero shows 01", Util::TimeFormat(0, "A"), "A In 00h 01m"},
      {"days dropped", Util::TimeFormat(90'000 + 180, "B"), "B In 01h 03m"},
      {"clock form", Util::TimeFormat(std::int64_t{3'725}), "01:02:05"},
      {"clock form drops days", Util::TimeFormat(std::int64_t{90'061}), "01:01:01"},
      {"clock form zero", Util::TimeFormat(std::int64_t{0}), "00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

// The first word stays whole and each later word shrinks to its initial and a dot, with blanks
// copied as they are. An initial is a whole code point, so the two bytes of an accented capital
// stay together. The maximum counts UTF-16 units, not bytes: a limit of 2 on the accented name
// returns two characters in three bytes.
TEST_F(UtilFormatTest, NameFormatsAndCuts) {
  struct Case {
    const char* name;
    std::string actual;
    const char* expected;
  };
  const Case cases[] = {
      {"empty", Util::NameFormat(""), ""},
      {"one word unchanged", Util::NameFormat("Ruby"), "Ruby"},
      {"later words initialled", Util::NameFormat("Red Blue Green"), "Red B. G."},
      {"two blanks kept", Util::NameFormat("  "), "  "},
      {"double blank stays double", Util::NameFormat("Red  Blue"), "Red  B."},
      {"leading blank", Util::NameFormat(" Red Blue"), " Red B."},
      {"initial keeps a whole code point", Util::NameFormat("Ana \xC3\x89lise"), "Ana \xC3\x89."},
      {"cut keeps max characters", Util::NameFormat("Ruby Stone", 5), "Ruby "},
      {"fits exactly", Util::NameFormat("Ruby Stone", 7), "Ruby S."},
      {"cut of one word", Util::NameFormat("Alexandra", 4), "Alex"},
      {"cut counts UTF-16 units", Util::NameFormat("\xC3\x89mile", 2), "\xC3\x89m"},
      {"no room", Util::NameFormat("Ruby", 0), ""},
      {"word cut for space", Util::WordCutForSpace("Ruby Stone Jr"), "Ruby"},
      {"word cut without space", Util::WordCutForSpace("Ruby"), "Ruby"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

// Empty input is hashed like any other text and is not treated as an error.
TEST_F(UtilFormatTest, Sha256IsLowerCaseHex) {
  EXPECT_EQ(Util::ComputeSha256Hash("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Util::ComputeSha256Hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// Cards run from 0 to 51 in suits of 13, ordered D, C, H, S, and the ace comes first in its suit
// but is written as 14. Card 14 is 13 + 1, the second club, so C2; card 38 is 2 * 13 + 12, so H13.
// A hand is written as its size followed by its cards, which keeps an empty hand ("0") distinct
// from no hand ("null").
TEST_F(UtilFormatTest, CardNamesForEvents) {
  struct Case {
    const char* name;
    std::string actual;
    const char* expected;
  };
  const std::vector<int> hand = {0, 14};
  const std::vector<int> empty;
  const Case cases[] = {
      {"no card", CardExtensions::GetEventModel(std::optional<int>()), "null"},
      {"ace of diamonds", CardExtensions::GetEventModel(std::optional<int>(0)), "D14"},
      {"two of clubs", CardExtensions::GetEventModel(std::optional<int>(14)), "C2"},
      {"king of hearts", CardExtensions::GetEventModel(std::optional<int>(38)), "H13"},
      {"last card", CardExtensions::GetEventModel(std::optional<int>(51)), "S13"},
      {"above range", CardExtensions::GetEventModel(std::optional<int>(52)), "unknown"},
      {"below range", CardExtensions::GetEventModel(std::optional<int>(-1)), "unknown"},
      {"hand", CardExtensions::GetEventModel(&hand), "2:D14:C2"},
      {"empty hand", CardExtensions::GetEventModel(&empty), "0"},
      {"no hand", CardExtensions::GetEventModel(static_cast<const std::vector<int>*>(nullptr)), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

// Titles are lower-cased, and a run of separators becomes a single underscore: the blank, bar and
// blank in "Store | Offer." give one, and the final dot adds none before "_popup". A round id is
// the number after "round-", so the 12 of the table is not picked up; -1 reports that none could
// be read.
TEST_F(UtilFormatTest, EventTextsAndRoundIds) {
  struct Case {
    const char* name;
    std::string actual;
    std::string expected;
  };
  const Case cases[] = {
      {"title", StringExtensions::ToPopupTitleFormatForEvent("Welcome Bonus"), "welcome_bonus_popup"},
      {"title with underscore", StringExtensions::ToPopupTitleFormatForEvent("Daily_Bonus"),
       "daily_bonus_popup"},
      {"title of blanks", StringExtensions::ToPopupTitleFormatForEvent("  \t"), "null"},
      {"title separators collapse", StringExtensions::ToPopupTitleFormatForEvent("Store | Offer."),
       "store_offer_popup"},
      {"null check", StringExtensions::NullCheck(std::nullopt), "null"},
      {"null check keeps text", StringExtensions::NullCheck("x"), "x"},
      {"round id", std::to_string(StringExtensions::GetRoundId("table_12-round-345")), "345"},
      {"round id not a number", std::to_string(StringExtensions::GetRoundId("round-x")), "-1"},
      {"round id blank", std::to_string(StringExtensions::GetRoundId(" ")), "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

// The slashed form is month first, so 05/01 is the first of May and equals the ISO text below it.
// Empty text yields the minimum date, whereas an unknown layout throws, so callers must be ready
// for both.
TEST_F(UtilFormatTest, ToDateTimeReadsInvariantText) {
  EXPECT_EQ(StringExtensions::ToDateTime(""), core::kMinDateTime);
  EXPECT_EQ(StringExtensions::ToDateTime("05/01/2024 10:20:30"), core::MakeDateTime(2024, 5, 1, 10, 20, 30));
  EXPECT_EQ(StringExtensions::ToDateTime("2024-05-01T10:20:30Z"), core::MakeDateTime(2024, 5, 1, 10, 20, 30));
  EXPECT_ANY_THROW(StringExtensions::ToDateTime("01.05.2024"));
}

TEST_F(UtilFormatTest, PercentagesAndNearestPoints) {
  // A total of zero gives 0 instead of a division by zero.
  EXPECT_EQ(Util::GetPercentage(1, 0), 0);
  EXPECT_EQ(Util::GetPercentage(1, 8), 12);     // 12.5 rounds to even
  EXPECT_EQ(Util::GetPercentage(27, 200), 14);  // 13.5 rounds to even
  EXPECT_EQ(Util::GetPercentage(2, 3), 67);
  const std::vector<float> points = {-2, 0, 2};
  EXPECT_EQ(Util::ClosestFloat(points, 1), 0);  // tie: the earliest
  EXPECT_EQ(Util::ClosestFloat(points, 1.5f), 2);
  // GetIndex matches within a tolerance: 0.15 is close enough to the point 0 at index 1, while 1
  // lies too far from both neighbours and gives -1.
  EXPECT_EQ(Util::GetIndex(points, 0.15f), 1);
  EXPECT_EQ(Util::GetIndex(points, 1), -1);
}

// Names are random, so fifty draws are checked for form and range rather than for a value.
TEST_F(UtilFormatTest, AvatarNames) {
  for (int i = 0; i < 50; ++i) {
    const std::string name = Util::GetRandomAvatarName();
    ASSERT_EQ(name.rfind("avatar_", 0), 0u);
    const int number = Util::ParseAvatarName(name);
    EXPECT_GE(number, 0);
    EXPECT_LT(number, Util::kAvatarCount);
  }
  EXPECT_EQ(Util::ParseAvatarName("avatar_3"), 3);
  EXPECT_TRUE(capture_->Messages().empty());
  // Neither a missing number nor one too large for a 32-bit int throws. Both return 0, which is
  // also a valid avatar number, so the log entry is the only sign of failure.
  EXPECT_EQ(Util::ParseAvatarName("avatar"), 0);
  EXPECT_EQ(Util::ParseAvatarName("avatar_99999999999"), 0);
  EXPECT_EQ(capture_->Messages().size(), 2u);
  EXPECT_TRUE(Util::IsFacebookEnabled(42, -1));
  EXPECT_FALSE(Util::IsFacebookEnabled(-1, -1));
}

}  // namespace
}  // namespace kavrik::app
