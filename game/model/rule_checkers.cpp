/*
 * Decides whether hints and notices may show. The preference rules share one path: read the stored
 * record or count, compare it with the limit or the current round, session or table, and, when the
 * ask counts, write and save before answering. An ask that does not count writes nothing. The
 * counts live in the preferences and not in the checkers, so a checker can be created for a single
 * ask, as ScheduleDayOneNotificationOnPause does. MusicStoppingRuleChecker stands apart and reads
 * the audio switches.
 */
#include "game/model/rule_checkers.h"

#include <optional>
#include <string>

#include "app/audio/audio_manager.h"
#include "app/prefs/prefs.h"
#include "app/prefs/prefs_model_registry.h"
#include "core/logging/vtr/vtr_logger.h"
#include "game/model/rule_services.h"

namespace kavrik::game::model {

using app::prefs::Prefs;
using core::logging::vtr::VtrLogger;

// A rule with a new record class needs its line here; the counter rules store plain integers and
// need none.
void RegisterStoredModels() {
  auto& registry = app::prefs::PrefsModelRegistry::Instance();
  registry.Register<CheckOrFoldRuleModel>();
  registry.Register<TrumpAnimationRuleModel>();
  registry.Register<BuyInAtMaxRuleModel>();
  registry.Register<PlayNowAnimationRuleModel>();
  registry.Register<MiniGameHighLowOnClickButtonMessageRuleModel>();
}

namespace {

std::string Tag(std::string_view name) { return "[" + std::string(name) + "]::GetStatus"; }

// The store the rules count in; nullptr is logged, and the caller refuses.
Prefs* Store(std::string_view name) {
  Prefs* prefs = Prefs::Instance();
  if (!prefs) VtrLogger::Error(Tag(name) + ": Prefs is null!");
  return prefs;
}

// Borrowed from RuleServices, so it is used at once and not kept.
const IRuleSources* Sources() { return RuleServices::Instance().sources.get(); }

// Stays empty both without sources and when they know no round, which makes the round rules
// refuse. The table and session ids below fall back to an empty string instead, and their rules
// still run the comparison.
std::optional<std::string> CurrentRoundId() { return Sources() ? Sources()->CurrentRoundId() : std::nullopt; }
std::string CurrentTableId() {
  const std::optional<std::string> id = Sources() ? Sources()->CurrentTableId() : std::nullopt;
  return id.value_or(std::string());
}
std::string AnalyticsSessionId() { return Sources() ? Sources()->AnalyticsSessionId() : std::string(); }

// Carries only the id to compare with; its ShowCount stays 0 and is not read, as the running count
// is in the stored record.
template <typename Model>
Model SessionModel(const std::string& currentSessionId) {
  Model model;
  model.LastSessionId = currentSessionId;
  return model;
}

// One session step: refuses when the stored session is the current one or `limit` sessions were
// counted; otherwise counts this session and stores it. Gives the record as it was stored before.
template <typename Model>
struct SessionStep {
  Model stored;
  bool counted = false;
};

template <typename Model>
SessionStep<Model> CountSession(Prefs& prefs, std::string_view key, const Model& current,
                                std::int32_t limit) {
  Model fresh;
  fresh.LastSessionId = std::string(kUnknownSessionOrTableId);
  SessionStep<Model> step{prefs.GetData<Model>(std::string(key), fresh), false};
  // The id is tested as well as the count, so repeated asks within one session use up one count
  // and not several.
  if (step.stored.LastSessionId == current.LastSessionId || step.stored.ShowCount >= limit) return step;
  // Changes a copy, because callers work from the count before this session:
  // PlayNowAnimationRuleChecker adds the 1 itself.
  Model updated = step.stored;
  updated.ShowCount += 1;
  updated.LastSessionId = current.LastSessionId;
  prefs.SetData<Model>(std::string(key), updated);
  prefs.Save();
  step.counted = true;
  return step;
}

}  // namespace

// With a limit of 4 and a stored count of 3, a new round answers Available and stores 4; the next
// round finds 4 >= 4 and is refused. The logged ShowCount is the one before this showing.
template <typename Model>
RuleStatus RoundRuleChecker<Model>::GetStatus() {
  const std::string tag = Tag(name_);
  VtrLogger::Debug(tag);
  Prefs* prefs = Store(name_);
  if (!prefs) return RuleStatus::NotAvailable;
  Model fresh;
  fresh.LastRoundId = "UnknownRoundId";
  Model model = prefs->GetData<Model>(std::string(key_), fresh);
  const std::optional<std::string> roundId = CurrentRoundId();
  // Refuses before anything is written, so an ask without a round id uses up no showing.
  if (!roundId) {
    VtrLogger::Error(tag + ": RoundId is null!");
    return RuleStatus::NotAvailable;
  }
  if (model.ShowCount >= limit_ || model.LastRoundId == *roundId) {
    VtrLogger::Debug(tag + ": NotAvailable | ShowCount=" + std::to_string(model.ShowCount));
    return RuleStatus::NotAvailable;
  }
  VtrLogger::Debug(tag + ": Available | ShowCount=" + std::to_string(model.ShowCount));
  model.ShowCount += 1;
  model.LastRoundId = *roundId;
  prefs->SetData<Model>(std::string(key_), model);
  prefs->Save();
  return RuleStatus::Available;
}

// The template body is in this source file, so a further round rule model needs its own
// instantiation here to link.
template class RoundRuleChecker<CheckOrFoldRuleModel>;
template class RoundRuleChecker<TrumpAnimationRuleModel>;

BuyInAtMaxRuleChecker::BuyInAtMaxRuleChecker()
    : ruleModel_(SessionModel<BuyInAtMaxRuleModel>(AnalyticsSessionId())) {}

RuleStatus BuyInAtMaxRuleChecker::GetStatus() {
  const std::string tag = Tag("BuyInAtMaxRuleChecker");
  VtrLogger::Debug(tag);
  Prefs* prefs = Store("BuyInAtMaxRuleChecker");
  if (!prefs) return RuleStatus::NotAvailable;
  const auto step = CountSession(*prefs, RulePrefKey, ruleModel_, ShowCountRule);
  VtrLogger::Debug(tag + (step.counted ? ": Available | ShowCount=" : ": NotAvailable | ShowCount=") +
                   std::to_string(step.stored.ShowCount));
  return step.counted ? RuleStatus::Available : RuleStatus::NotAvailable;
}

PlayNowAnimationRuleChecker::PlayNowAnimationRuleChecker()
    : ruleModel_(SessionModel<PlayNowAnimationRuleModel>(AnalyticsSessionId())) {}

// Sessions one to three are counted, but the stored count is 0, 1 and 2 in turn, and only 1 + 1 ==
// 2 passes. A second ask within the second session is not counted, so it is refused too.
RuleStatus PlayNowAnimationRuleChecker::GetStatus() {
  const std::string tag = Tag("PlayNowAnimationRuleChecker");
  VtrLogger::Debug(tag);
  Prefs* prefs = Store("PlayNowAnimationRuleChecker");
  if (!prefs) return RuleStatus::NotAvailable;
  const auto step = CountSession(*prefs, RulePrefKey, ruleModel_, ShowCountRule);
  // Only the second counted session shows the animation.
  const bool available = step.counted && step.stored.ShowCount + 1 == 2;
  VtrLogger::Debug(tag + (available ? ": Available | LastSessionId=" : ": NotAvailable | LastSessionId=") +
                   step.stored.LastSessionId + " CurrentSessionId=" + ruleModel_.LastSessionId +
                   " ShowCount=" + std::to_string(step.stored.ShowCount));
  return available ? RuleStatus::Available : RuleStatus::NotAvailable;
}

MiniGameHighLowOnClickButtonMessageRuleChecker::MiniGameHighLowOnClickButtonMessageRuleChecker() {
  ruleModel_.LastTableId = CurrentTableId();
}

// Only the latest table is remembered: new checkers at tables 7, 8 and 7 again answer Available
// three times, while a second ask at the same table in a row is refused.
RuleStatus MiniGameHighLowOnClickButtonMessageRuleChecker::GetStatus() {
  const std::string tag = Tag("MiniGameHighLowOnClickButtonMessageRuleChecker");
  Prefs* prefs = Store("MiniGameHighLowOnClickButtonMessageRuleChecker");
  if (!prefs) return RuleStatus::NotAvailable;
  MiniGameHighLowOnClickButtonMessageRuleModel fresh;
  fresh.LastTableId = std::string(kUnknownSessionOrTableId);
  const auto stored =
      prefs->GetData<MiniGameHighLowOnClickButtonMessageRuleModel>(std::string(RulePrefKey), fresh);
  const bool available = stored.LastTableId != ruleModel_.LastTableId;
  VtrLogger::Debug(tag + (available ? ": Available | LastTableId=" : ": NotAvailable | LastTableId=") +
                   stored.LastTableId + " CurrentTableId=" + ruleModel_.LastTableId);
  if (!available) return RuleStatus::NotAvailable;
  prefs->SetData<MiniGameHighLowOnClickButtonMessageRuleModel>(std::string(RulePrefKey), ruleModel_);
  prefs->Save();
  return RuleStatus::Available;
}

// With a limit of 1 the first ask reads 0, stores 1 and answers Available; later asks find 1 >= 1
// and leave the count alone.
RuleStatus CounterRuleChecker::GetStatus() {
  VtrLogger::Debug(Tag(openName_));
  Prefs* prefs = Store(verdictName_);
  if (!prefs) return RuleStatus::NotAvailable;
  const std::string key(key_);
  const std::int32_t count = prefs->GetInt(key, 0);
  const std::string verdict = Tag(verdictName_);
  if (count >= limit_) {
    VtrLogger::Debug(verdict + ": NotAvailable | ShowCount=" + std::to_string(count));
    return RuleStatus::NotAvailable;
  }
  VtrLogger::Debug(verdict + ": Available | ShowCount=" + std::to_string(count));
  prefs->SetInt(key, count + 1);
  prefs->Save();
  return RuleStatus::Available;
}

RuleStatus MusicStoppingRuleChecker::GetStatus() {
  const auto& audio = app::audio::AudioManager::Instance();
  // Music off gives Available whatever the sound switch says, and so does music on with sound on.
  return audio.IsMusicOn() && !audio.IsSoundOn() ? RuleStatus::NotAvailable : RuleStatus::Available;
}

void ScheduleDayOneNotificationOnPause(IOnDayOneNotificationIdentifier* identifier) {
  // Must come before the rule is asked, since an Available answer spends the single showing.
  if (identifier == nullptr) return;
  // The count is already saved when the scheduling call runs, so a later pause does not schedule
  // again, whatever that call did.
  if (OnDayOneNotificationRuleChecker().GetStatus() == RuleStatus::Available)
    identifier->ScheduleNotificationIfNeededForOnDayOne(kDayOneNotificationMinutes);
}

}  // namespace kavrik::game::model
