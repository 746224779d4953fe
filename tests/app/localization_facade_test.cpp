/*
 * Drives the static Localization facade and the translation package behind it, checking both the
 * texts returned and the exact log lines left. A text travels from a tab-separated table into the
 * package, which holds the current language, then through a service installed with SetService to
 * the facade. Two hand-written services take the real one's place where a test must control the
 * answers or count the questions. The installed service and the registered resources are
 * process-wide, so the fixture removes them after a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/localization.h"
#include "app/localization/localization_service.h"
#include "app/localization/translation_package.h"
#include "platform/assets/resources.h"
#include "tests/core/log_capture.h"

namespace kavrik::app::localization {
namespace {

// The cells hold a backslash followed by n or t, which the package turns into a real newline or
// tab. The blank line must load as nothing, and the empty DE cell makes chips a known term without
// a German text.
constexpr const char* kTable =
    "Key\tEN\tDE\tAR\n"
    "lobby_play\tPlay\tSpielen\tالعب\n"
    "\n"
    "two_lines\tOne\\nTwo\tEins\\tZwei\n"
    "chips\tWin 250 chips\t\tاربح 250 رقاقة\n";

// Both optionals start empty, which makes the facade fall back to EN and en-US. The angle brackets
// prove that a text came from here and not from the facade's own fallback, the bare term.
class StubService final : public ILocalizationService {
 public:
  std::string GetTranslation(const std::string& term) override { return "<" + term + ">"; }
  std::optional<CultureInfo> GetCurrentCulture() override { return culture; }
  std::optional<std::string> CurrentLanguageCode() override { return code; }
  std::optional<CultureInfo> culture;
  std::optional<std::string> code;
};

class LocalizationTest : public core::testing::LogCaptureTest {
 protected:
  void TearDown() override {
    Localization::SetService(nullptr);
    platform::Resources::Instance().ResetForTests();
    LogCaptureTest::TearDown();
  }
};

TEST_F(LocalizationTest, WithoutAServiceOrWithOneThatHasNoneTheLanguageIsEnglish) {
  EXPECT_EQ(Localization::CurrentLanguageCode(), "EN");
  EXPECT_EQ(Localization::CurrentCulture(), CultureInfo{"en-US"});
  EXPECT_EQ(Localization::Localized("lobby_play"), "lobby_play");
  EXPECT_EQ(capture_->Messages().size(), 1u);

  auto stub = std::make_shared<StubService>();
  Localization::SetService(stub);
  EXPECT_EQ(Localization::CurrentLanguageCode(), "EN");
  EXPECT_EQ(Localization::CurrentCulture(), CultureInfo{"en-US"});
  stub->code = "DE";
  stub->culture = CultureInfo{"de-DE"};
  EXPECT_EQ(Localization::CurrentLanguageCode(), "DE");
  EXPECT_EQ(Localization::CurrentCulture(), CultureInfo{"de-DE"});
  EXPECT_EQ(Localization::Localized("x"), "<x>");
}

TEST_F(LocalizationTest, TheServiceTranslatesFromTheTableInTheCurrentLanguage) {
  platform::Resources::Instance().RegisterText("Localization", kTable);
  TranslationPackage package;
  ASSERT_TRUE(package.LoadFromResource());
  Localization::SetService(std::make_shared<LocalizationService>(package));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "EN");
  EXPECT_EQ(Localization::Localized("lobby_play"), "Play");
  EXPECT_EQ(Localization::Localized("two_lines"), "One\nTwo");
  EXPECT_EQ(Localization::Localized("unknown_term"), "");
  // The language is changed on the local package and the facade follows, so the service works on
  // this same package and not on a snapshot. Lower-case de is accepted and reported back as DE.
  ASSERT_TRUE(package.SetCurrentLanguage("de"));
  EXPECT_EQ(Localization::CurrentCulture(), CultureInfo{"de-DE"});
  EXPECT_EQ(Localization::Localized("two_lines"), "Eins\tZwei");
  EXPECT_EQ(Localization::Localized("chips"), "");
  EXPECT_FALSE(package.SetCurrentLanguage("FR"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "DE");
  EXPECT_EQ(
      capture_->Messages(),
      (std::vector<std::string>{"[Localization]::Localized: no text for the term \"unknown_term\" in EN",
                                "[Localization]::Localized: no text for the term \"chips\" in DE"}));
}

// A stub whose texts the test sets; a term it has no text for answers empty, as the package does.
class TableService final : public ILocalizationService {
 public:
  std::string GetTranslation(const std::string& term) override {
    ++asked;
    const auto found = texts.find(term);
    return found == texts.end() ? std::string() : found->second;
  }
  std::optional<CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return code; }
  std::map<std::string, std::string> texts;
  std::optional<std::string> code;
  int asked = 0;
};

std::vector<std::string> Warnings(const core::testing::CaptureAppender& capture) {
  std::vector<std::string> lines;
  for (const auto& entry : capture.Entries()) {
    EXPECT_EQ(entry.name, "kavrik::app::localization::Localization");
    if (entry.level == core::logging::LogLevel::Warn) lines.push_back(entry.message);
  }
  return lines;
}

TEST_F(LocalizationTest, ATermWithoutATextIsOneWarnPerTermUntilAnotherServiceIsInstalled) {
  auto service = std::make_shared<TableService>();
  service->texts = {{"lobby_play", "Play"}};
  Localization::SetService(service);
  for (const char* term :
       {"lobby_play", "lobby_store", "lobby_store", "lobby_play", "lobby_rules", "lobby_store"})
    Localization::Localized(term);
  EXPECT_EQ(service->asked, 6);  // a reported term is still asked for: its text may come later
  service->code = "DE";
  // Terms are remembered by name and not by language: lobby_store was reported in EN, so it stays
  // silent in DE, while lobby_help is new and is logged.
  EXPECT_EQ(Localization::Localized("lobby_store"), "");
  EXPECT_EQ(Localization::Localized("lobby_help"), "");
  EXPECT_EQ(
      Warnings(*capture_),
      (std::vector<std::string>{"[Localization]::Localized: no text for the term \"lobby_store\" in EN",
                                "[Localization]::Localized: no text for the term \"lobby_rules\" in EN",
                                "[Localization]::Localized: no text for the term \"lobby_help\" in DE"}));

  capture_->Clear();
  // Installing a service clears the remembered terms, even when it is the same object, so
  // lobby_store is reported once more.
  Localization::SetService(service);
  Localization::Localized("lobby_store");
  Localization::Localized("lobby_store");
  EXPECT_EQ(
      Warnings(*capture_),
      std::vector<std::string>{"[Localization]::Localized: no text for the term \"lobby_store\" in DE"});
}

TEST_F(LocalizationTest, TermsFromOutsideAreRememberedOnlyUpToTheBound) {
  Localization::SetService(std::make_shared<TableService>());
  // Runs i from 0 to the bound plus 2, which is 515 terms for a bound of 512. Terms 0 to 511 get a
  // line, 512 gets the closing notice, and 513 and 514 get nothing, so 513 lines remain. Asking
  // for 0 again adds none.
  for (std::size_t i = 0; i <= Localization::kMaxReportedTerms + 2; ++i)
    Localization::Localized(std::to_string(i));
  Localization::Localized("0");
  const std::vector<std::string> lines = Warnings(*capture_);
  ASSERT_EQ(lines.size(), Localization::kMaxReportedTerms + 1);
  EXPECT_EQ(lines.front(), "[Localization]::Localized: no text for the term \"0\" in EN");
  EXPECT_EQ(lines[Localization::kMaxReportedTerms - 1],
            "[Localization]::Localized: no text for the term \"511\" in EN");
  EXPECT_EQ(lines.back(), "[Localization]::Localized: 512 terms have no text; further ones are not logged");
}

TEST_F(LocalizationTest, RightToLeftTextIsReorderedWithItsDigitsLeftInOrder) {
  TranslationPackage package;
  package.Load(kTable);
  ASSERT_TRUE(package.SetCurrentLanguage("AR"));
  LocalizationService service(package);
  // The whole text is turned round, but the run 250 keeps its order; with false as the second
  // argument the digits turn too, so ab12 becomes 21ba.
  EXPECT_EQ(service.GetTranslation("chips"), "ةقاقر 250 حبرا");
  EXPECT_EQ(TranslationPackage::FixRightToLeft("ab12", false), "21ba");
  // With the first option false the text stays in its stored order. The third names a language for
  // this call: EN wins over the current AR, and its text is not reversed though the first option
  // is true.
  EXPECT_EQ(package.GetTranslation("chips", {false, true, std::nullopt}), "اربح 250 رقاقة");
  EXPECT_EQ(package.GetTranslation("lobby_play", {true, true, "EN"}), "Play");
  EXPECT_EQ(service.GetCurrentCulture(), CultureInfo{"ar-SA"});
}

TEST_F(LocalizationTest, BadRowsAreLoggedAndTheRestLoads) {
  TranslationPackage package;
  package.Load("Key\tEN\tEN\nok\tFine\nok\tAgain\nwide\ta\tb\tc\n");
  // The first ok row wins over the repeat, and the row with three cells for two language columns
  // yields no text, not even its first cell. These lookups add no message, as the list below
  // shows.
  EXPECT_EQ(package.GetTranslation("ok", {}), "Fine");
  EXPECT_EQ(package.GetTranslation("wide", {}), "");
  EXPECT_EQ(
      capture_->Messages(),
      (std::vector<std::string>{"[TranslationPackage]::Load: language EN is repeated; its column is ignored",
                                "[TranslationPackage]::Load: term ok is repeated on line 3",
                                "[TranslationPackage]::Load: line 4 has more cells than languages"}));
  EXPECT_FALSE(package.LoadFromResource("Missing"));
  EXPECT_FALSE(TranslationPackage().CurrentLanguageCode());
}

}  // namespace
}  // namespace kavrik::app::localization
