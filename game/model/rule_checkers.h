// Hint and notice rules: small gatekeepers that say whether a hint, glow, tip, animation or local
// notification may show now. Each remembers in the game preferences how often, or for which
// round, analytics session or table, it last said yes. Asking is not free of effects: an
// Available answer counts as one showing and is stored and saved to the preferences file at once,
// so two checkers of one kind agree, hints fade out after a few showings, and a once-per-install
// notice does not come back after a crash. The stored values are never lowered by the rules.
//
// A missing stored value is a fresh start. Without preferences there is nowhere to count, so a
// rule logs an Error and answers NotAvailable. Per-round rules refuse while no round id is known.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "app/prefs/prefs_value.h"
#include "game/model/game_services.h"

namespace kavrik::game::model {

struct RoundRuleModel {
  static constexpr auto PrefsFields() {
    return std::tuple{app::prefs::PrefsField{"LastRoundId", &RoundRuleModel::LastRoundId},
                      app::prefs::PrefsField{"ShowCount", &RoundRuleModel::ShowCount}};
  }
  std::string LastRoundId;
  std::int32_t ShowCount = 0;
};
struct CheckOrFoldRuleModel : RoundRuleModel {
  static constexpr std::string_view kPrefsClassName = "Kavrik.Core.RuleCheckers.CheckOrFoldRuleModel";
};
struct TrumpAnimationRuleModel : RoundRuleModel {
  static constexpr std::string_view kPrefsClassName = "Kavrik.Core.RuleCheckers.TrumpAnimationRuleModel";
};

struct SessionRuleModel {
  static constexpr auto PrefsFields() {
    return std::tuple{app::prefs::PrefsField{"LastSessionId", &SessionRuleModel::LastSessionId},
                      app::prefs::PrefsField{"ShowCount", &SessionRuleModel::ShowCount}};
  }
  std::string LastSessionId;
  std::int32_t ShowCount = 0;
};
struct BuyInAtMaxRuleModel : SessionRuleModel {
  static constexpr std::string_view kPrefsClassName = "Kavrik.Core.RuleCheckers.BuyInAtMaxRuleModel";
};
struct PlayNowAnimationRuleModel : SessionRuleModel {
  static constexpr std::string_view kPrefsClassName = "Kavrik.Core.RuleCheckers.PlayNowAnimationRuleModel";
};

struct MiniGameHighLowOnClickButtonMessageRuleModel {
  static constexpr std::string_view kPrefsClassName =
      "Kavrik.Core.RuleCheckers.MiniGameHighLowOnClickButtonMessageRuleModel";
  static constexpr auto PrefsFields() {
    return std::tuple{
        app::prefs::PrefsField{"LastTableId", &MiniGameHighLowOnClickButtonMessageRuleModel::LastTableId}};
  }
  std::string LastTableId;
};

// Registers every model class above with the preferences file, so that a load reads their stored
// records; start-up calls it before the preferences are first loaded.
void RegisterStoredModels();

// The default id of a per-session or per-table record never stored: the largest 32-bit value.
inline constexpr std::string_view kUnknownSessionOrTableId = "2147483647";

// At most `limit` Available answers, at most one per round.
template <typename Model>
class RoundRuleChecker : public IRuleChecker {
 public:
  RuleStatus GetStatus() override;

 protected:
  RoundRuleChecker(std::string_view name, std::string_view key, std::int32_t limit)
      : name_(name), key_(key), limit_(limit) {}

 private:
  std::string_view name_;
  std::string_view key_;
  std::int32_t limit_;
};

class CheckOrFoldRuleChecker final : public RoundRuleChecker<CheckOrFoldRuleModel> {
 public:
  static constexpr std::string_view CheckOrFoldRulePrefKey = "CheckOrFoldRule";
  static constexpr std::int32_t ShowCount = 10;
  CheckOrFoldRuleChecker() : RoundRuleChecker("CheckOrFoldRuleChecker", CheckOrFoldRulePrefKey, ShowCount) {}
};

class TrumpAnimationRuleChecker final : public RoundRuleChecker<TrumpAnimationRuleModel> {
 public:
  static constexpr std::string_view RulePrefKey = "TrumpAnimationRule";
  static constexpr std::int32_t ShowCount = 4;
  TrumpAnimationRuleChecker() : RoundRuleChecker("TrumpAnimationRuleChecker", RulePrefKey, ShowCount) {}
};

// At most three Available answers, at most one per analytics session; the session id is taken at
// creation.
class BuyInAtMaxRuleChecker final : public IRuleChecker {
 public:
  static constexpr std::string_view RulePrefKey = "BuyInAtMaxRule";
  static constexpr std::int32_t ShowCountRule = 3;
  BuyInAtMaxRuleChecker();
  RuleStatus GetStatus() override;

 private:
  BuyInAtMaxRuleModel ruleModel_;
};

// Counts sessions as BuyInAtMaxRuleChecker does, and answers Available only in the second.
class PlayNowAnimationRuleChecker final : public IRuleChecker {
 public:
  static constexpr std::string_view RulePrefKey = "PlayNowAnimationRule";
  static constexpr std::int32_t ShowCountRule = 3;
  PlayNowAnimationRuleChecker();
  RuleStatus GetStatus() override;

 private:
  PlayNowAnimationRuleModel ruleModel_;
};

// Available once per table id; the table id is taken at creation.
class MiniGameHighLowOnClickButtonMessageRuleChecker final {
 public:
  static constexpr std::string_view RulePrefKey = "MiniGameHighLowOnClickButtonMessageRule";
  MiniGameHighLowOnClickButtonMessageRuleChecker();
  RuleStatus GetStatus();

 private:
  MiniGameHighLowOnClickButtonMessageRuleModel ruleModel_;
};

// At most `limit` Available answers in all, counted as a plain integer under the key. The opening
// log line names `openName`, the verdict lines `verdictName`.
class CounterRuleChecker : public IRuleChecker {
 public:
  RuleStatus GetStatus() override;

 protected:
  CounterRuleChecker(std::string_view openName, std::string_view verdictName, std::string_view key,
                     std::int32_t limit)
      : openName_(openName), verdictName_(verdictName), key_(key), limit_(limit) {}

 private:
  std::string_view openName_;
  std::string_view verdictName_;
  std::string_view key_;
  std::int32_t limit_;
};

#define KAVRIK_COUNTER_RULE(Class, OpenName, VerdictName, Key, Limit)                  \
  class Class final : public CounterRuleChecker {                                      \
   public:                                                                             \
    static constexpr std::string_view RulePrefKey = Key;                               \
    static constexpr std::int32_t ShowCountRule = Limit;                               \
    Class() : CounterRuleChecker(OpenName, VerdictName, RulePrefKey, ShowCountRule) {} \
  }

KAVRIK_COUNTER_RULE(CheckOrFoldGlowEffectRuleChecker, "CheckOrFoldGlowEffectRuleChecker",
                    "CheckOrFoldGlowEffectRuleChecker", "CheckOrFoldGlowEffectRule", 10);
KAVRIK_COUNTER_RULE(VariantChangeCardsRuleChecker, "VariantChangeCardsRuleChecker",
                    "VariantChangeCardsRuleChecker", "ChangeCardsRule", 10);
KAVRIK_COUNTER_RULE(OnDayOneNotificationRuleChecker, "DayOneNotificationSentChecker",
                    "DayOneNotificationSentRuleChecker", "DayOneNotificationSent", 1);
KAVRIK_COUNTER_RULE(OnPausedNotificationSentRuleChecker, "PausedNotificationSentChecker",
                    "PausedNotificationSentRuleChecker", "PausedNotificationSent", 1);
KAVRIK_COUNTER_RULE(PlayNowWelcomeChallengeShowRuleChecker, "PlayNowWelcomeChallengeShowChecker",
                    "PlayNowWelcomeChallengeShowRuleChecker", "PlayNowWelcomeChallengeShow", 1);
KAVRIK_COUNTER_RULE(WelcomeEventNotificationSentRuleChecker, "WelcomeEventNotificationSentChecker",
                    "WelcomeEventNotificationSentRuleChecker", "WelcomeEvent", 1);
KAVRIK_COUNTER_RULE(WelcomeEventAlmostOverNotificationSentRuleChecker,
                    "WelcomeEventAlmostOverNotificationSentChecker",
                    "WelcomeEventAlmostOverNotificationSentRuleChecker", "WelcomeEventAlmostOver", 1);

#undef KAVRIK_COUNTER_RULE

// How long after the player first leaves the game the day-one reminder comes.
inline constexpr int kDayOneNotificationMinutes = 15;

// Leaving the game for the home screen, from a table or from the lobby: the day-one reminder is
// scheduled once per installation, as OnDayOneNotificationRuleChecker counts it. Without an
// identifier nothing is scheduled and the rule is not counted.
void ScheduleDayOneNotificationOnPause(IOnDayOneNotificationIdentifier* identifier);

// NotAvailable while the music switch is on and the sound switch off, else Available; stores
// nothing and logs nothing.
class MusicStoppingRuleChecker final : public IRuleChecker {
 public:
  RuleStatus GetStatus() override;
};

}  // namespace kavrik::game::model
