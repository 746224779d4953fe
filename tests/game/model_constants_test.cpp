// Constants: the fixed numbers, the process-wide settings and their start values, and the
// first-install flag read from the stored preferences of a real preferences file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/prefs/binary_prefs.h"
#include "app/reporting/empty_file_system_syncer.h"
#include "game/model/constants.h"
#include "tests/core/temp_folder.h"

namespace kavrik::game::model {
namespace {

// Checks the game's fixed numbers, the settings kept behind static getters and setters, and the
// first-install flag derived from stored preferences. The settings outlive a test, so the fixture
// resets them before and after each one; otherwise a value written by one test would be the start
// value of the next. The last test goes through real preferences in a temporary folder, because
// the flag depends on whether the key is present as well as on its value.
class ConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override { Constants::ResetForTests(); }
  void TearDown() override { Constants::ResetForTests(); }
};

TEST_F(ConstantsTest, FixedNumbers) {
  EXPECT_EQ(Constants::AllCountDecks, 8);
  EXPECT_EQ(Constants::RealCountDecks, 7);
  EXPECT_EQ(Constants::DefaultCardCount, 5);
  EXPECT_EQ(Constants::MinPlayerCountToPlay, 3);
  EXPECT_FLOAT_EQ(Constants::BackgroundTimeoutInSeconds, 180.0f);
  EXPECT_FLOAT_EQ(Constants::BackgroundInGameTimeoutInSeconds, 60.0f);
  // A stored flag is found by this exact key, so changing the string would make a saved flag look
  // absent and the player look newly installed.
  EXPECT_EQ(Constants::PrefsKeyTutorialShowed, "TutorialShowed");
}

TEST_F(ConstantsTest, SettingsStartValuesAndWrites) {
  EXPECT_EQ(Constants::JackpotResetTime(), 0);  // until the lobby learns the jackpot rules
  EXPECT_EQ(Constants::NumberOfCheckedUsersToGiveJackpot(), 0);
  EXPECT_TRUE(Constants::AutoBuyIn());
  EXPECT_TRUE(Constants::BuyInAtMax());
  EXPECT_FALSE(Constants::IsFirstInstall());

  // The values written all differ from the start values above, so a setter that does nothing is
  // caught.
  Constants::SetJackpotResetTime(1440);
  Constants::SetNumberOfCheckedUsersToGiveJackpot(3);
  Constants::SetAutoBuyIn(false);
  Constants::SetBuyInAtMax(false);
  Constants::SetIsFirstInstall(true);
  EXPECT_EQ(Constants::JackpotResetTime(), 1440);
  EXPECT_EQ(Constants::NumberOfCheckedUsersToGiveJackpot(), 3);
  EXPECT_FALSE(Constants::AutoBuyIn());
  EXPECT_FALSE(Constants::BuyInAtMax());
  EXPECT_TRUE(Constants::IsFirstInstall());
  Constants::SetBuyInAtMax(true);  // one setting never moves another
  EXPECT_FALSE(Constants::AutoBuyIn());
  EXPECT_TRUE(Constants::BuyInAtMax());

  Constants::ResetForTests();
  EXPECT_EQ(Constants::JackpotResetTime(), 0);
  EXPECT_TRUE(Constants::AutoBuyIn());
  EXPECT_FALSE(Constants::IsFirstInstall());
}

TEST_F(ConstantsTest, FirstInstallIsTheNegationOfTheStoredTutorialFlag) {
  struct Case {
    std::string name;
    bool store;
    bool stored;
    bool expected;
  };
  // An absent key counts as "not shown", so it gives the same answer as a stored false; `stored`
  // has no effect when `store` is false.
  const std::vector<Case> cases = {{"never stored", false, false, true},
                                   {"tutorial shown", true, true, false},
                                   {"stored as not shown", true, false, true}};
  core::testing::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::prefs::BinaryPrefs prefs(folder.Path().string(),
                                  std::make_shared<app::reporting::EmptyFileSystemSyncer>());
    // The cases share one folder, so what the previous case saved is wiped first.
    prefs.DeleteAll();
    if (c.store) prefs.SetBool("TutorialShowed", c.stored);
    // Starts from the opposite of the expected answer, so a refresh that changes nothing cannot
    // pass.
    Constants::SetIsFirstInstall(!c.expected);
    Constants::RefreshIsFirstInstall(prefs);
    EXPECT_EQ(Constants::IsFirstInstall(), c.expected);
    EXPECT_EQ(prefs.HasKey("TutorialShowed"), c.store);  // reading stores nothing
  }
}

}  // namespace
}  // namespace kavrik::game::model
