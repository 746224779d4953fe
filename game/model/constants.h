// Constants: the game's fixed numbers and a handful of process-wide settings that several screens
// read and write.
//
// The settings are not stored: every launch starts from the values in Settings (ResetForTests
// goes back to them). Writers: the lobby sets the two jackpot rules from the server's
// jackpot-information answer; the buy-in panel, the in-game options and the table selection set
// AutoBuyIn and BuyInAtMax; start-up and the tutorial refresh IsFirstInstall from the stored
// "TutorialShowed" flag (RefreshIsFirstInstall).
//
// Main thread only, like every reader and writer of the settings.
#pragma once

#include <string_view>

#include "app/prefs/prefs.h"

namespace kavrik::game::model {

class Constants {
 public:
  // Seat decks and HUDs of a table: the seven seats plus a spare (index 7) that the seat
  // positioner swaps with the local player's deck.
  static constexpr int AllCountDecks = 8;
  static constexpr int RealCountDecks = 7;  // seats at a table, table positions 0 to 6
  static constexpr int DefaultCardCount = 5;
  static constexpr int MinPlayerCountToPlay = 3;
  static constexpr float BackgroundTimeoutInSeconds = 180.0f;
  static constexpr float BackgroundInGameTimeoutInSeconds = 60.0f;
  static constexpr std::string_view PrefsKeyTutorialShowed = "TutorialShowed";

  // Jackpot reset period as the server sends it; 0 until the lobby learns it.
  static int JackpotResetTime() { return settings_.jackpotResetTime; }
  static void SetJackpotResetTime(int value) { settings_.jackpotResetTime = value; }
  // Checked players needed for the jackpot to be given; 0 until the lobby learns it.
  static int NumberOfCheckedUsersToGiveJackpot() { return settings_.numberOfCheckedUsersToGiveJackpot; }
  static void SetNumberOfCheckedUsersToGiveJackpot(int value) {
    settings_.numberOfCheckedUsersToGiveJackpot = value;
  }
  static bool AutoBuyIn() { return settings_.autoBuyIn; }
  static void SetAutoBuyIn(bool value) { settings_.autoBuyIn = value; }
  static bool BuyInAtMax() { return settings_.buyInAtMax; }
  static void SetBuyInAtMax(bool value) { settings_.buyInAtMax = value; }
  // The debug tools of the game screen (fill with bots, destroy the table, the hand profile editor,
  // the jackpot animation test): off unless the build's settings turn them on; tests set it.
  static bool DebugTools() { return settings_.debugTools; }
  static void SetDebugTools(bool value) { settings_.debugTools = value; }
  static bool IsFirstInstall() { return settings_.isFirstInstall; }
  static void SetIsFirstInstall(bool value) { settings_.isFirstInstall = value; }

  // IsFirstInstall = not the stored "TutorialShowed" flag (a flag never stored counts as false).
  static void RefreshIsFirstInstall(app::prefs::Prefs& prefs);

  static void ResetForTests() { settings_ = Settings{}; }

 private:
  struct Settings {
    int jackpotResetTime = 0;
    int numberOfCheckedUsersToGiveJackpot = 0;
    bool autoBuyIn = true;
    bool buyInAtMax = true;
    bool isFirstInstall = false;
    bool debugTools = false;
  };

  static Settings settings_;
};

inline Constants::Settings Constants::settings_{};

}  // namespace kavrik::game::model
