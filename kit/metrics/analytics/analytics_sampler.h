// AnalyticsSampler: asked before each non-critical report whether to send it. The answer starts
// as DefaultTrackNonCritical; every listener of the matching question, in order of subscription,
// sees the answer so far in Tracked and may overturn it; the last one's word holds. Without
// listeners, or once disposed (reported as "AnalyticsSampler was already disposed when calling
// <Operation>()"), the default is the answer.
//
// A listener that throws is not caught here: the report asking has its own catch-all and fails.
// Subscribing is safe from any thread; questions are asked on the caller's (the main) thread.
#pragma once

#include <string>
#include <string_view>

#include "core/result/preconditions.h"
#include "core/util/event.h"
#include "kit/metrics/analytics/analytics_hooks.h"

namespace kavrik::kit::analytics {

struct SamplerBaseEventArgs {
  bool Tracked = false;
};

struct GameLanguageSamplerEventArgs : SamplerBaseEventArgs {};
struct LevelUpSamplerEventArgs : SamplerBaseEventArgs {};
struct FtueCompletedSamplerEventArgs : SamplerBaseEventArgs {};
struct TutorialCompletedSamplerEventArgs : SamplerBaseEventArgs {
  std::string TutorialName;
};
struct CountSamplerEventArgs : SamplerBaseEventArgs {
  std::string Counter;
  StringList Parameters;
};
struct GameActionSamplerEventArgs : SamplerBaseEventArgs {
  std::string GameAction;
  StringList Parameters;
};
struct LocalNotificationSamplerEventArgs : SamplerBaseEventArgs {
  std::string TemplateName;
};
struct PushNotificationSamplerEventArgs : SamplerBaseEventArgs {};
struct GameEconomyActionSamplerEventArgs : SamplerBaseEventArgs {
  std::string Currency;
  std::string CategoryAndFeaturePath;
};
struct TrackFrameTimeSamplerEventArgs : SamplerBaseEventArgs {
  analytics::GamePhase GamePhase{};
  std::string UserData;
};
// Offered to listeners; the telemetry records every recorded event without asking.
struct RecordedEventSamplerEventArgs : SamplerBaseEventArgs {
  std::string EventName;
  analytics::GamePhase GamePhase{};
  std::string UserData;
};

// Question, arguments, decision operation, its parameters and the values that fill the arguments.
#define KAVRIK_ANALYTICS_SAMPLER_EVENTS(X)                                                   \
  X(GameLanguage, GameLanguageSamplerEventArgs, ShouldTrackGameLanguage, (), ())             \
  X(LevelUp, LevelUpSamplerEventArgs, ShouldTrackLevelUp, (), ())                            \
  X(FtueCompleted, FtueCompletedSamplerEventArgs, ShouldTrackFtueCompleted, (), ())          \
  X(TutorialCompleted, TutorialCompletedSamplerEventArgs, ShouldTrackTutorialCompleted,      \
    (const std::string& tutorialName), (tutorialName))                                       \
  X(Count, CountSamplerEventArgs, ShouldTrackCount,                                          \
    (const std::string& counter, const StringList& parameters), (counter, parameters))       \
  X(GameAction, GameActionSamplerEventArgs, ShouldTrackGameAction,                           \
    (const std::string& gameAction, const StringList& parameters), (gameAction, parameters)) \
  X(LocalNotification, LocalNotificationSamplerEventArgs, ShouldTrackLocalNotification,      \
    (const std::string& templateName), (templateName))                                       \
  X(PushNotification, PushNotificationSamplerEventArgs, ShouldTrackPushNotification, (), ()) \
  X(GameEconomyAction, GameEconomyActionSamplerEventArgs, ShouldTrackGameEconomyAction,      \
    (const std::string& currency, const std::string& categoryAndFeaturePath),                \
    (currency, categoryAndFeaturePath))                                                      \
  X(TrackFrameTime, TrackFrameTimeSamplerEventArgs, ShouldTrackFrameTime,                    \
    (GamePhase gamePhase, const std::string& userData), (gamePhase, userData))               \
  X(RecordedEvent, RecordedEventSamplerEventArgs, ShouldTrackRecordedEvent,                  \
    (GamePhase gamePhase, const std::string& userData, const std::string& eventName),        \
    (eventName, gamePhase, userData))

class AnalyticsSamplerBase {
 public:
  template <typename A>
  using Question = core::Event<AnalyticsSamplerBase&, A&>;

  virtual ~AnalyticsSamplerBase() = default;
  void Dispose() { Dispose(true); }

  virtual bool DefaultTrackNonCritical() const = 0;
  virtual void SetDefaultTrackNonCritical(bool value) = 0;

#define KAVRIK_SAMPLER_ACCESSOR(Name, Args, Decision, Params, Values) virtual Question<Args>& Name() = 0;
  KAVRIK_ANALYTICS_SAMPLER_EVENTS(KAVRIK_SAMPLER_ACCESSOR)
#undef KAVRIK_SAMPLER_ACCESSOR

 protected:
  virtual void Dispose(bool disposing) = 0;
};

#define KAVRIK_SAMPLER_VALUES(...) __VA_OPT__(, ) __VA_ARGS__

class AnalyticsSampler : public AnalyticsSamplerBase {
 public:
  // The default answer is false until set.
  AnalyticsSampler() = default;
  explicit AnalyticsSampler(bool defaultTrackNonCritical)
      : defaultTrackNonCritical_(defaultTrackNonCritical) {}

  bool DefaultTrackNonCritical() const override { return defaultTrackNonCritical_; }
  void SetDefaultTrackNonCritical(bool value) override { defaultTrackNonCritical_ = value; }

#define KAVRIK_SAMPLER_MEMBERS(Name, Args, Decision, Params, Values) \
  Question<Args>& Name() override { return Name##_; }                \
  bool Decision Params { return Ask<Args>(Name##_, #Decision KAVRIK_SAMPLER_VALUES Values); }
  KAVRIK_ANALYTICS_SAMPLER_EVENTS(KAVRIK_SAMPLER_MEMBERS)
#undef KAVRIK_SAMPLER_MEMBERS

  using AnalyticsSamplerBase::Dispose;
  bool IsDisposed() const { return disposed_; }

 protected:
  void Dispose(bool /*disposing*/) override { disposed_ = true; }

 private:
  template <typename A, typename... F>
  bool Ask(Question<A>& question, std::string_view operation, const F&... fields) {
    const bool decision = defaultTrackNonCritical_;
    if (!core::Preconditions::False(disposed_, "AnalyticsSampler was already disposed when calling {0}()",
                                    operation))
      return decision;
    if (!question.HasHandlers()) return decision;
    A args{{decision}, fields...};
    question.Raise(*this, args);
    return args.Tracked;
  }

  bool defaultTrackNonCritical_ = false;
  bool disposed_ = false;
#define KAVRIK_SAMPLER_FIELD(Name, Args, Decision, Params, Values) Question<Args> Name##_;
  KAVRIK_ANALYTICS_SAMPLER_EVENTS(KAVRIK_SAMPLER_FIELD)
#undef KAVRIK_SAMPLER_FIELD
};

#undef KAVRIK_SAMPLER_VALUES

}  // namespace kavrik::kit::analytics
