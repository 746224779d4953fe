// Hint and notice rules: how many Available answers each gives, per round, session or table, and
// that the counts live in the stored preferences (two checkers of one kind agree).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/audio_manager.h"
#include "app/prefs/binary_prefs.h"
#include "app/prefs/i_file_system_syncer.h"
#include "game/model/rule_checkers.h"
#include "game/model/rule_services.h"
#include "tests/core/temp_folder.h"
#include "tests/game/debug_log_capture.h"

namespace kavrik::game::model {
namespace {

using game::testing::DebugLogCapture;

// Does nothing on Sync, so a test that reopens the preferences relies only on what BinaryPrefs
// itself wrote to the folder.
class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

// The ids are public fields, so a test can move to another round, table or session between two
// questions. The round and table ids start out empty, and a test of a rule that needs one has to
// set it first.
class FakeSources final : public IRuleSources {
 public:
  std::optional<std::string> CurrentRoundId() const override { return roundId; }
  std::optional<std::string> CurrentTableId() const override { return tableId; }
  std::string AnalyticsSessionId() const override { return sessionId; }
  std::optional<std::string> roundId;
  std::optional<std::string> tableId;
  std::string sessionId = "s1";
};

class RuleCheckersTest : public ::testing::Test {
 protected:
  // The checkers take no arguments and reach the preferences, the id sources and the audio state
  // through shared instances. All three are therefore prepared here and undone in TearDown, or one
  // test's counts and settings would reach the next.
  void SetUp() override {
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
    RuleServices::Instance().sources = sources_;
    app::audio::AudioManager::ResetInstance();
  }
  void TearDown() override {
    RuleServices::Instance() = {};
    prefs_.reset();
    app::audio::AudioManager::ResetInstance();
  }

  // The answers of `ask` in `sessions` sessions (or rounds, or tables), each asked `times` times.
  static std::vector<RuleStatus> Answers(int count, const std::function<RuleStatus(int)>& ask) {
    std::vector<RuleStatus> answers;
    answers.reserve(count);

    for (int i = 0; i < count; ++i) answers.push_back(ask(i));
    return answers;
  }
  // Builds the expected row: (3, 5) gives three Available answers followed by two refusals. The
  // available part must not be larger than the total, since the loop writes by index.
  static std::vector<RuleStatus> AvailableThenNot(int available, int total) {
    std::vector<RuleStatus> answers(static_cast<std::size_t>(total), RuleStatus::NotAvailable);
    for (int i = 0; i < available; ++i) answers[static_cast<std::size_t>(i)] = RuleStatus::Available;
    return answers;
  }

  DebugLogCapture log_;
  // Declared before prefs_, so it is destroyed after it and the folder is still there while the
  // preferences close.
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<FakeSources> sources_ = std::make_shared<FakeSources>();
};

TEST_F(RuleCheckersTest, PerRoundRulesAnswerOncePerRoundUpToTheirLimit) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<IRuleChecker>()> make;
    int limit;
  };
  const Case cases[] = {
      {"check or fold", [] { return std::make_unique<CheckOrFoldRuleChecker>(); }, 10},
      {"trump animation", [] { return std::make_unique<TrumpAnimationRuleChecker>(); }, 4},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Both cases use the same preferences, so they are emptied before each one.
    prefs_->DeleteAll();
    const auto kept = test.make();
    // Two rounds more than the limit, to show that the refusal lasts and is not a single skipped
    // round.
    const auto answers = Answers(test.limit + 2, [&](int round) {
      sources_->roundId = "round" + std::to_string(round);
      const RuleStatus first = kept->GetStatus();
      // A newly made checker is asked in the same round. It refuses only if it finds the record
      // that the kept one has just stored, so a count held in a member would fail here.
      EXPECT_EQ(test.make()->GetStatus(), RuleStatus::NotAvailable) << "asked again in round " << round;
      return first;
    });
    EXPECT_EQ(answers, AvailableThenNot(test.limit, test.limit + 2));
  }
  // The count is logged as it was before the answer: the tenth and last Available shows 9, and the
  // refusals after it show 10.
  EXPECT_TRUE(log_.Has("[CheckOrFoldRuleChecker]::GetStatus: Available | ShowCount=9"));
  EXPECT_TRUE(log_.Has("[CheckOrFoldRuleChecker]::GetStatus: NotAvailable | ShowCount=10"));
}

TEST_F(RuleCheckersTest, AnAvailableAnswerIsInThePreferencesFileAtOnceSoACrashDoesNotBringItBack) {
  struct Case {
    const char* name;
    std::function<RuleStatus()> ask;
  };
  const Case cases[] = {
      {"a notification counter", [] { return OnDayOneNotificationRuleChecker().GetStatus(); }},
      {"a per-round record", [] { return TrumpAnimationRuleChecker().GetStatus(); }},
      {"a per-session record", [] { return BuyInAtMaxRuleChecker().GetStatus(); }},
      {"a per-table record", [] { return MiniGameHighLowOnClickButtonMessageRuleChecker().GetStatus(); }},
  };
  sources_->roundId = "r1";
  sources_->tableId = "t1";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // An assertion and not an expectation, because the reload below proves nothing unless a record
    // was stored first.
    ASSERT_EQ(test.ask(), RuleStatus::Available);
    // The process ends without a save of its own; the next one, with no record class registered
    // yet, loads what the file holds.
    prefs_.reset();
    // The old preferences are closed before the registry is emptied and the same folder is opened
    // again. The rule must then find its record in loaded data whose class nobody has registered
    // yet.
    app::prefs::PrefsModelRegistry::Instance().Clear();
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
    // Round, table and session are the same as before, so only the record read from the file can
    // cause this refusal.
    EXPECT_EQ(test.ask(), RuleStatus::NotAvailable);
  }
}

TEST_F(RuleCheckersTest, WithoutARoundIdAPerRoundRuleRefusesAndStoresNothing) {
  sources_->roundId.reset();
  EXPECT_EQ(TrumpAnimationRuleChecker().GetStatus(), RuleStatus::NotAvailable);
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error,
                         "[TrumpAnimationRuleChecker]::GetStatus: RoundId is null!"));
  // A refusal for want of a round id must not use up one of the limited showings, so no record may
  // appear. The same rule is still Available once an id is there.
  EXPECT_FALSE(prefs_->HasKey("TrumpAnimationRule"));
  sources_->roundId = "r";
  EXPECT_EQ(TrumpAnimationRuleChecker().GetStatus(), RuleStatus::Available);
}

TEST_F(RuleCheckersTest, BuyInAtMaxAnswersOncePerSessionAndThreeTimesInAll) {
  const auto answers = Answers(5, [&](int session) {
    sources_->sessionId = "session" + std::to_string(session);
    BuyInAtMaxRuleChecker first;
    BuyInAtMaxRuleChecker second;  // same session: shares the stored record
    // The first checker takes the session's one answer. The second and the repeated question are
    // both refused, although two of the three showings may still be left.
    const RuleStatus answer = first.GetStatus();
    EXPECT_EQ(second.GetStatus(), RuleStatus::NotAvailable);
    EXPECT_EQ(first.GetStatus(), RuleStatus::NotAvailable);
    return answer;
  });
  EXPECT_EQ(answers, AvailableThenNot(3, 5));
}

TEST_F(RuleCheckersTest, PlayNowAnimationShowsInTheSecondCountedSessionOnly) {
  const auto answers = Answers(5, [&](int session) {
    sources_->sessionId = "session" + std::to_string(session);
    PlayNowAnimationRuleChecker checker;
    const RuleStatus answer = checker.GetStatus();
    EXPECT_EQ(checker.GetStatus(), RuleStatus::NotAvailable);
    return answer;
  });
  // Sessions are numbered from 0, so the Available answer belongs to session1. The first session
  // is counted but not shown, and from the third on the rule refuses for good.
  EXPECT_EQ(answers, (std::vector<RuleStatus>{RuleStatus::NotAvailable, RuleStatus::Available,
                                              RuleStatus::NotAvailable, RuleStatus::NotAvailable,
                                              RuleStatus::NotAvailable}));
  // The first question is logged with the record as it stood before anything was stored, so its
  // last session id equals none of the ids used here.
  EXPECT_TRUE(
      log_.Has("[PlayNowAnimationRuleChecker]::GetStatus: NotAvailable | LastSessionId=2147483647 "
               "CurrentSessionId=session0 ShowCount=0"));
}

TEST_F(RuleCheckersTest, TheHighLowTipIsOfferedOncePerTableId) {
  const auto ask = [&](const char* table) {
    sources_->tableId = table;
    return MiniGameHighLowOnClickButtonMessageRuleChecker().GetStatus();
  };
  EXPECT_EQ(ask("t1"), RuleStatus::Available);
  EXPECT_EQ(ask("t1"), RuleStatus::NotAvailable);
  EXPECT_EQ(ask("t2"), RuleStatus::Available);
  // The rule remembers only the table asked about last. After t2 has replaced it, t1 counts as new
  // again and gets a second offer.
  EXPECT_EQ(ask("t1"), RuleStatus::Available);
  EXPECT_TRUE(
      log_.Has("[MiniGameHighLowOnClickButtonMessageRuleChecker]::GetStatus: NotAvailable | "
               "LastTableId=t1 CurrentTableId=t1"));
}

TEST_F(RuleCheckersTest, CounterRulesCountUnderTheirKeyUpToTheirLimit) {
  struct Case {
    const char* key;
    std::function<std::unique_ptr<IRuleChecker>()> make;
    int limit;
    // The name in the verdict line is listed apart, because it cannot be derived from the key or
    // the class: the key "WelcomeEvent" is logged under the name
    // WelcomeEventNotificationSentRuleChecker.
    const char* verdictName;
  };
  const Case cases[] = {
      {"CheckOrFoldGlowEffectRule", [] { return std::make_unique<CheckOrFoldGlowEffectRuleChecker>(); }, 10,
       "CheckOrFoldGlowEffectRuleChecker"},
      {"ChangeCardsRule", [] { return std::make_unique<VariantChangeCardsRuleChecker>(); }, 10,
       "VariantChangeCardsRuleChecker"},
      {"DayOneNotificationSent", [] { return std::make_unique<OnDayOneNotificationRuleChecker>(); }, 1,
       "DayOneNotificationSentRuleChecker"},
      {"PausedNotificationSent", [] { return std::make_unique<OnPausedNotificationSentRuleChecker>(); }, 1,
       "PausedNotificationSentRuleChecker"},
      {"PlayNowWelcomeChallengeShow",
       [] { return std::make_unique<PlayNowWelcomeChallengeShowRuleChecker>(); }, 1,
       "PlayNowWelcomeChallengeShowRuleChecker"},
      {"WelcomeEvent", [] { return std::make_unique<WelcomeEventNotificationSentRuleChecker>(); }, 1,
       "WelcomeEventNotificationSentRuleChecker"},
      {"WelcomeEventAlmostOver",
       [] { return std::make_unique<WelcomeEventAlmostOverNotificationSentRuleChecker>(); }, 1,
       "WelcomeEventAlmostOverNotificationSentRuleChecker"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.key);
    // Each question gets a new checker, so the count can only live in the preferences.
    const auto answers = Answers(test.limit + 1, [&](int) { return test.make()->GetStatus(); });
    EXPECT_EQ(answers, AvailableThenNot(test.limit, test.limit + 1));
    // The count equals the limit although one question more was asked, so a refusal does not raise
    // it. The default of -1 tells a key that was never written from a count of 0.
    EXPECT_EQ(prefs_->GetInt(test.key, -1), test.limit);
    EXPECT_TRUE(log_.Has("[" + std::string(test.verdictName) +
                         "]::GetStatus: NotAvailable | ShowCount=" + std::to_string(test.limit)));
  }
  // The opening line of this rule carries a slightly different name from its verdict line. Both
  // spellings are checked as they stand, so changing either one fails the test.
  EXPECT_TRUE(log_.Has("[DayOneNotificationSentChecker]::GetStatus"));
}

TEST_F(RuleCheckersTest, WithoutPreferencesEveryStoringRuleRefuses) {
  prefs_.reset();
  // A round id is set so that the first refusal comes from the missing preferences and not from a
  // missing round.
  sources_->roundId = "r";
  EXPECT_EQ(CheckOrFoldRuleChecker().GetStatus(), RuleStatus::NotAvailable);
  EXPECT_EQ(BuyInAtMaxRuleChecker().GetStatus(), RuleStatus::NotAvailable);
  EXPECT_EQ(WelcomeEventNotificationSentRuleChecker().GetStatus(), RuleStatus::NotAvailable);
  EXPECT_TRUE(
      log_.HasAt(DebugLogCapture::LogLevel::Error, "[CheckOrFoldRuleChecker]::GetStatus: Prefs is null!"));
}

TEST_F(RuleCheckersTest, MusicStopsUnlessTheMusicIsOnWithTheSoundOff) {
  struct Case {
    bool music, sound;
    RuleStatus expected;
  };
  // All four combinations. Only music on with sound off keeps the music playing, and a player who
  // has both on gets Available.
  const Case cases[] = {{true, false, RuleStatus::NotAvailable},
                        {true, true, RuleStatus::Available},
                        {false, false, RuleStatus::Available},
                        {false, true, RuleStatus::Available}};
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.music) + std::to_string(test.sound));
    // Both switches are set for every case, since the audio manager is shared and would otherwise
    // keep the values of the case before.
    app::audio::AudioManager::Instance().SetMusicOn(test.music);
    app::audio::AudioManager::Instance().SetSoundOn(test.sound);
    EXPECT_EQ(MusicStoppingRuleChecker().GetStatus(), test.expected);
  }
}

}  // namespace
}  // namespace kavrik::game::model
