#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/localization/localization.h"
#include "app/localization/localization_service.h"
#include "app/localization/translation_package.h"
#include "platform/assets/resources.h"
#include "tests/core/log_capture.h"

namespace kavrik::app::localization {
namespace {

constexpr const char* kTable =
    "Key\tEN\tDE\tAR\n"
    "lobby_play\tPlay\tSpielen\tالعب\n"
    "\n"
    "two_lines\tOne\\nTwo\tEins\\tZwei\n"
    "chips\tWin 250 chips\t\tاربح 250 رقاقة\n";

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
  ASSERT_TRUE(package.SetCurrentLanguage("de"));
  EXPECT_EQ(Localization::CurrentCulture(), CultureInfo{"de-DE"});
  EXPECT_EQ(Localization::Localized("two_lines"), "Eins\tZwei");
  EXPECT_EQ(Localization::Localized("chips"), "");
  EXPECT_FALSE(package.SetCurrentLanguage("FR"));
  EXPECT_EQ(Localization::CurrentLanguageCode(), "DE");
  EXPECT_TRUE(capture_->Messages().empty());
}

TEST_F(LocalizationTest, RightToLeftTextIsReorderedWithItsDigitsLeftInOrder) {
  TranslationPackage package;
  package.Load(kTable);
  ASSERT_TRUE(package.SetCurrentLanguage("AR"));
  LocalizationService service(package);
  EXPECT_EQ(service.GetTranslation("chips"), "ةقاقر 250 حبرا");
  EXPECT_EQ(TranslationPackage::FixRightToLeft("ab12", false), "21ba");
  EXPECT_EQ(package.GetTranslation("chips", {false, true, std::nullopt}), "اربح 250 رقاقة");
  EXPECT_EQ(package.GetTranslation("lobby_play", {true, true, "EN"}), "Play");
  EXPECT_EQ(service.GetCurrentCulture(), CultureInfo{"ar-SA"});
}

TEST_F(LocalizationTest, BadRowsAreLoggedAndTheRestLoads) {
  TranslationPackage package;
  package.Load("Key\tEN\tEN\nok\tFine\nok\tAgain\nwide\ta\tb\tc\n");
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
