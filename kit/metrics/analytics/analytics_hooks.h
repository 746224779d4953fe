// AnalyticsHooks: announces, after the fact, every lifecycle step and report the analytics service
// and the telemetry handle, so other parts of the client can react.
//
// A hook with no listeners makes nothing; otherwise its arguments are made once and the listeners
// are called in order of subscription with the hooks as sender. A listener that throws stops that
// raise: the error is logged as "<Hook>() failed" and the caller never sees it. After disposal a
// raise reports "AnalyticsHooks was already disposed when calling <Raise>()" and calls nobody.
// Subscribing is safe from any thread; raises run on the caller's (the main) thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/text/date_time.h"
#include "core/util/event.h"
#include "kit/common/identifiers.h"
#include "kit/metrics/analytics/game_phase.h"

namespace kavrik::kit::analytics {

// How the money in a GameEconomyAction was obtained; MixedSpend is the case for which
// PaidAmountIfMixedSpend exists.
enum class GameEconomy : std::int32_t { Free = 0, Paid = 1, MixedSpend = 2 };
// A new enumerator needs a row here too, since the names come from this table and not from the
// enum.
inline constexpr auto kGameEconomyNames = core::MakeEnumTable<GameEconomy>(
    {{GameEconomy::Free, "Free"}, {GameEconomy::Paid, "Paid"}, {GameEconomy::MixedSpend, "MixedSpend"}});
// The argument's value is ignored; its type alone selects the table, which lets generic code find
// the names by overload.
constexpr const auto& EnumNamesOf(GameEconomy) { return kGameEconomyNames; }

// How a code flow ended; its names are sent as text.
enum class CodeFlowState : std::int32_t { Success = 0, Failure = 1, Missing = 2 };
// Changing a text here changes what gets sent, so the names have to stay stable even if an
// enumerator is renamed.
inline constexpr auto kCodeFlowStateNames =
    core::MakeEnumTable<CodeFlowState>({{CodeFlowState::Success, "Success"},
                                        {CodeFlowState::Failure, "Failure"},
                                        {CodeFlowState::Missing, "Missing"}});
constexpr const auto& EnumNamesOf(CodeFlowState) { return kCodeFlowStateNames; }
inline std::string_view ToString(CodeFlowState value) { return kCodeFlowStateNames.Name(value); }

// The store's proof of a purchase, carried inside SuccessfulPurchaseEventArgs. Nothing here checks
// the receipt.
struct TransactionInfo {
  // Has to be spelled out because the constructor below suppresses the implicit one, and a
  // SuccessfulPurchaseEventArgs made without values needs it.
  TransactionInfo() = default;
  // All parameters are strings, so swapped arguments still compile. The product id may be left out
  // and is then empty.
  TransactionInfo(std::string transactionId, std::string receiptData, std::string receiptSignature,
                  std::string productId = {})
      : TransactionId(std::move(transactionId)),
        ReceiptData(std::move(receiptData)),
        ReceiptSignature(std::move(receiptSignature)),
        ProductId(std::move(productId)) {}

  std::string TransactionId;
  std::string ReceiptData;
  std::string ReceiptSignature;
  std::string ProductId;
};

using StringList = std::vector<std::string>;

// Empty common base of the arguments. In the structs without a constructor it is the first element
// of aggregate initialization, which is why Raise puts {} before the fields. It has no virtual
// destructor, so arguments must not be deleted through it.
struct HooksBaseEventArgs {};

// Structs without fields mark a moment only; Raise makes them with no values at all.
struct AppStartedEventArgs : HooksBaseEventArgs {};
struct AppShutdownEventArgs : HooksBaseEventArgs {};
struct AppPausedEventArgs : HooksBaseEventArgs {};
struct AppResumedEventArgs : HooksBaseEventArgs {};
struct UserAuthenticatedEventArgs : HooksBaseEventArgs {
  // The type is qualified because the field has the same name; the bare name would change its
  // meaning inside the struct. The other fields named like their types do the same.
  kit::Snid Snid{};
};
struct SetGameLanguageEventArgs : HooksBaseEventArgs {
  std::string InGameLanguage;
};
struct StartInteractiveEventArgs : HooksBaseEventArgs {
  std::string UserData;
};
struct StopInteractiveEventArgs : HooksBaseEventArgs {};
struct HeartBeatEventArgs : HooksBaseEventArgs {};
// RaiseTrackFrameTime takes the user data by const reference, so the text is copied only once
// there is a listener. The other raises take strings by value and have paid for any copy before
// that check.
struct TrackFrameTimeEventArgs : HooksBaseEventArgs {
  analytics::GamePhase GamePhase{};
  std::string UserData;
  double FrameTimeInMs = 0.0;
};
// Has a constructor and so is no aggregate: Raise makes it with parentheses, and it cannot be made
// without values.
struct RecordedEventArgs : HooksBaseEventArgs {
  // The RecordedEvent row passes five values, so discarded keeps its default of false there.
  RecordedEventArgs(analytics::GamePhase gamePhase, std::string userData, std::string eventName,
                    std::string eventUserData, core::TimeSpan duration, bool discarded = false)
      : GamePhase(gamePhase),
        UserData(std::move(userData)),
        EventName(std::move(eventName)),
        EventUserData(std::move(eventUserData)),
        Duration(duration),
        Discarded(discarded) {}
  analytics::GamePhase GamePhase;
  std::string UserData;
  std::string EventName;
  std::string EventUserData;
  core::TimeSpan Duration;
  bool Discarded;
};
// Fixes Duration to zero and Discarded to true. It goes out through its own hook, so listeners of
// RecordedEvent alone do not hear of discarded events.
struct DiscardedRecordedEventArgs : RecordedEventArgs {
  DiscardedRecordedEventArgs(analytics::GamePhase gamePhase, std::string userData, std::string eventName,
                             std::string eventUserData)
      : RecordedEventArgs(gamePhase, std::move(userData), std::move(eventName), std::move(eventUserData),
                          core::TimeSpan::zero(), true) {}
};
// State and CodeFlowInfo arrive as the raiser gave them; no check ties one to the other.
struct CodeFlowEventArgs : HooksBaseEventArgs {
  CodeFlowEventArgs(analytics::GamePhase gamePhase, std::string userData, std::string codeFlowName,
                    std::string codeFlowUserData, CodeFlowState state,
                    std::optional<std::string> codeFlowInfo)
      : GamePhase(gamePhase),
        UserData(std::move(userData)),
        CodeFlowName(std::move(codeFlowName)),
        CodeFlowUserData(std::move(codeFlowUserData)),
        State(state),
        CodeFlowInfo(std::move(codeFlowInfo)) {}
  analytics::GamePhase GamePhase;
  std::string UserData;
  std::string CodeFlowName;
  std::string CodeFlowUserData;
  CodeFlowState State;
  // None means no information was given, which stays distinct from an empty text.
  std::optional<std::string> CodeFlowInfo;
};
// Fixes State to Missing and leaves CodeFlowInfo at none. RaiseMissingCodeFlow reaches the
// MissingCodeFlow listeners only, not those of CodeFlow.
struct MissingCodeFlowEventArgs : CodeFlowEventArgs {
  MissingCodeFlowEventArgs(analytics::GamePhase gamePhase, std::string userData, std::string codeFlowName,
                           std::string codeFlowUserData)
      : CodeFlowEventArgs(gamePhase, std::move(userData), std::move(codeFlowName),
                          std::move(codeFlowUserData), CodeFlowState::Missing, std::nullopt) {}
};
// Filled by position from the values in the hook's row, so the field order must match that row.
// Swapping two of the double fields would still compile and would mix up price and amount.
struct SuccessfulPurchaseEventArgs : HooksBaseEventArgs {
  analytics::TransactionInfo TransactionInfo;
  std::string LocalCurrency;
  double PriceInLocalCurrency = 0.0;
  std::string GameCurrency;
  double AmountOfGameCurrencyPurchased = 0.0;
  double PriceInUSD = 0.0;
};
struct RenewSessionEventArgs : HooksBaseEventArgs {
  bool IsOffline = false;
};
struct CrashEventArgs : HooksBaseEventArgs {
  std::string CrashInfo;
};
struct LevelUpEventArgs : HooksBaseEventArgs {
  std::string Level;
};
struct FtueCompletedEventArgs : HooksBaseEventArgs {};
struct TutorialCompletedEventArgs : HooksBaseEventArgs {
  std::string TutorialName;
};
struct UserRegisteredEventArgs : HooksBaseEventArgs {
  kit::Snid Snid{};
};
// The raise operation is called RaiseCountPerformed, an exception to the pattern of Raise plus the
// hook's name.
struct CountEventArgs : HooksBaseEventArgs {
  std::string Counter;
  std::int32_t Value = 0;
  StringList Parameters;
};
// Has the same field types in the same order as CountEventArgs but stays a separate type, so a
// listener for one cannot be subscribed to the other by mistake.
struct GameActionEventArgs : HooksBaseEventArgs {
  std::string GameAction;
  std::int32_t Value = 0;
  StringList Parameters;
};
struct LocalNotificationScheduledEventArgs : HooksBaseEventArgs {
  std::string TemplateName;
  std::string NotificationId;
  // Handed on as the raiser gave it; no conversion to UTC happens here.
  core::DateTime UtcDeliveryTime{};
};
struct LocalNotificationCanceledEventArgs : HooksBaseEventArgs {
  std::string TemplateName;
  std::string NotificationId;
};
struct LocalNotificationClickedEventArgs : HooksBaseEventArgs {
  std::string TemplateName;
  std::string NotificationId;
};
struct PushNotificationClickedEventArgs : HooksBaseEventArgs {
  std::string SendKey;
};
// Another struct filled by position: Amount and BalanceAfter are both double, so their order must
// follow the row in the hook list.
struct GameEconomyActionEventArgs : HooksBaseEventArgs {
  std::string Currency;
  std::string CategoryAndFeaturePath;
  analytics::GameEconomy GameEconomy{};
  double Amount = 0.0;
  double BalanceAfter = 0.0;
  // Optional so that an absent paid share differs from a share of zero. It is passed through
  // whatever GameEconomy says.
  std::optional<double> PaidAmountIfMixedSpend;
};

// Hook, arguments, raise operation, its parameters and the values that make the arguments.
#define KAVRIK_ANALYTICS_HOOKS(X)                                                                         \
  X(AppStarted, AppStartedEventArgs, RaiseAppStarted, (), ())                                             \
  X(AppShutdown, AppShutdownEventArgs, RaiseAppShutdown, (), ())                                          \
  X(AppPaused, AppPausedEventArgs, RaiseAppPaused, (), ())                                                \
  X(AppResumed, AppResumedEventArgs, RaiseAppResumed, (), ())                                             \
  X(UserAuthenticated, UserAuthenticatedEventArgs, RaiseUserAuthenticated, (kit::Snid snid), (snid))      \
  X(SetGameLanguage, SetGameLanguageEventArgs, RaiseSetGameLanguage, (std::string inGameLanguage),        \
    (std::move(inGameLanguage)))                                                                          \
  X(StartInteractive, StartInteractiveEventArgs, RaiseStartInteractive, (std::string userData),           \
    (std::move(userData)))                                                                                \
  X(StopInteractive, StopInteractiveEventArgs, RaiseStopInteractive, (), ())                              \
  X(HeartBeat, HeartBeatEventArgs, RaiseHeartBeat, (), ())                                                \
  X(TrackFrameTime, TrackFrameTimeEventArgs, RaiseTrackFrameTime,                                         \
    (GamePhase gamePhase, const std::string& userData, double frameTimeInMs),                             \
    (gamePhase, userData, frameTimeInMs))                                                                 \
  X(RecordedEvent, RecordedEventArgs, RaiseRecordedEvent,                                                 \
    (GamePhase gamePhase, std::string userData, std::string eventName, std::string eventUserData,         \
     core::TimeSpan duration),                                                                            \
    (gamePhase, std::move(userData), std::move(eventName), std::move(eventUserData), duration))           \
  X(DiscardedRecordedEvent, DiscardedRecordedEventArgs, RaiseDiscardedRecordedEvent,                      \
    (GamePhase gamePhase, std::string userData, std::string eventName, std::string eventUserData),        \
    (gamePhase, std::move(userData), std::move(eventName), std::move(eventUserData)))                     \
  X(CodeFlow, CodeFlowEventArgs, RaiseCodeFlow,                                                           \
    (GamePhase gamePhase, std::string userData, std::string codeFlowName, std::string codeFlowUserData,   \
     CodeFlowState state, std::optional<std::string> codeFlowInfo),                                       \
    (gamePhase, std::move(userData), std::move(codeFlowName), std::move(codeFlowUserData), state,         \
     std::move(codeFlowInfo)))                                                                            \
  X(MissingCodeFlow, MissingCodeFlowEventArgs, RaiseMissingCodeFlow,                                      \
    (GamePhase gamePhase, std::string userData, std::string codeFlowName, std::string codeFlowUserData),  \
    (gamePhase, std::move(userData), std::move(codeFlowName), std::move(codeFlowUserData)))               \
  X(SuccessfulPurchase, SuccessfulPurchaseEventArgs, RaiseSuccessfulPurchase,                             \
    (TransactionInfo transactionInfo, std::string localCurrency, double priceInLocalCurrency,             \
     std::string gameCurrency, double amountOfGameCurrencyPurchased, double priceInUSD),                  \
    (std::move(transactionInfo), std::move(localCurrency), priceInLocalCurrency, std::move(gameCurrency), \
     amountOfGameCurrencyPurchased, priceInUSD))                                                          \
  X(RenewSession, RenewSessionEventArgs, RaiseRenewSession, (bool isOffline), (isOffline))                \
  X(Crash, CrashEventArgs, RaiseCrash, (std::string crashInfo), (std::move(crashInfo)))                   \
  X(LevelUp, LevelUpEventArgs, RaiseLevelUp, (std::string level), (std::move(level)))                     \
  X(FtueCompleted, FtueCompletedEventArgs, RaiseFtueCompleted, (), ())                                    \
  X(TutorialCompleted, TutorialCompletedEventArgs, RaiseTutorialCompleted, (std::string tutorialName),    \
    (std::move(tutorialName)))                                                                            \
  X(UserRegistered, UserRegisteredEventArgs, RaiseUserRegistered, (kit::Snid snid), (snid))               \
  X(Count, CountEventArgs, RaiseCountPerformed,                                                           \
    (std::string counter, std::int32_t value, StringList parameters),                                     \
    (std::move(counter), value, std::move(parameters)))                                                   \
  X(GameAction, GameActionEventArgs, RaiseGameAction,                                                     \
    (std::string gameAction, std::int32_t value, StringList parameters),                                  \
    (std::move(gameAction), value, std::move(parameters)))                                                \
  X(LocalNotificationScheduled, LocalNotificationScheduledEventArgs, RaiseLocalNotificationScheduled,     \
    (std::string templateName, std::string notificationId, core::DateTime utcDeliveryTime),               \
    (std::move(templateName), std::move(notificationId), utcDeliveryTime))                                \
  X(LocalNotificationCanceled, LocalNotificationCanceledEventArgs, RaiseLocalNotificationCanceled,        \
    (std::string templateName, std::string notificationId),                                               \
    (std::move(templateName), std::move(notificationId)))                                                 \
  X(LocalNotificationClicked, LocalNotificationClickedEventArgs, RaiseLocalNotificationClicked,           \
    (std::string templateName, std::string notificationId),                                               \
    (std::move(templateName), std::move(notificationId)))                                                 \
  X(PushNotificationClicked, PushNotificationClickedEventArgs, RaisePushNotificationClicked,              \
    (std::string sendKey), (std::move(sendKey)))                                                          \
  X(GameEconomyAction, GameEconomyActionEventArgs, RaiseGameEconomyAction,                                \
    (std::string currency, std::string categoryAndFeaturePath, analytics::GameEconomy gameEconomy,        \
     double amount, double balanceAfter, std::optional<double> paidAmountIfMixedSpend),                   \
    (std::move(currency), std::move(categoryAndFeaturePath), gameEconomy, amount, balanceAfter,           \
     paidAmountIfMixedSpend))

// The side that listeners see: it offers the hooks for subscribing and disposal, while the raise
// operations exist only on AnalyticsHooks.
class AnalyticsHooksBase {
 public:
  // A listener receives the hooks object first and then the arguments as a const reference, so it
  // cannot alter what later listeners see.
  template <typename A>
  using Hook = core::Event<AnalyticsHooksBase&, const A&>;

  virtual ~AnalyticsHooksBase() = default;
  // Public entry that forwards to the protected virtual overload, so a derived class changes
  // disposal by overriding that one alone.
  void Dispose() { Dispose(true); }

// Uses only the name and argument type of a row; the macro must still take all five columns
// because the list passes them.
#define KAVRIK_HOOK_ACCESSOR(Name, Args, RaiseName, Params, Values) virtual Hook<Args>& Name() = 0;
  // Makes one pure virtual accessor per row, so a new row obliges every concrete implementation to
  // provide that hook.
  KAVRIK_ANALYTICS_HOOKS(KAVRIK_HOOK_ACCESSOR)
#undef KAVRIK_HOOK_ACCESSOR

 protected:
  virtual void Dispose(bool disposing) = 0;
};

// Puts a comma before the values only if there are any. (snid) becomes ", snid" and () becomes
// nothing, so the Raise call it is appended to stays valid for hooks without fields.
#define KAVRIK_HOOK_VALUES(...) __VA_OPT__(, ) __VA_ARGS__

// Builds accessor, raise operation and storage for each hook from the one list, which keeps the
// three in step. A new hook needs its argument struct above and a row in the list.
class AnalyticsHooks : public AnalyticsHooksBase {
 public:
// The UserAuthenticated row, for example, gives an accessor UserAuthenticated() and a
// RaiseUserAuthenticated(kit::Snid snid) that calls Raise(UserAuthenticated_,
// "RaiseUserAuthenticated", "UserAuthenticated", snid). Values stands in parentheses in the row
// and so serves as the argument list of KAVRIK_HOOK_VALUES.
#define KAVRIK_HOOK_MEMBERS(Name, Args, RaiseName, Params, Values) \
  Hook<Args>& Name() override { return Name##_; }                  \
  void RaiseName Params { Raise(Name##_, #RaiseName, #Name KAVRIK_HOOK_VALUES Values); }
  KAVRIK_ANALYTICS_HOOKS(KAVRIK_HOOK_MEMBERS)
#undef KAVRIK_HOOK_MEMBERS

  using AnalyticsHooksBase::Dispose;
  bool IsDisposed() const { return disposed_; }

 protected:
  // Only sets the flag: subscriptions stay in place, and a second disposal changes nothing.
  void Dispose(bool /*disposing*/) override { disposed_ = true; }

 private:
  // Common path of the generated raise operations. Values reach it as forwarded references, so
  // strings are moved into the arguments only after both checks have passed.
  template <typename A, typename... F>
  void Raise(Hook<A>& hook, std::string_view raiseName, std::string_view hookName, F&&... fields) {
    // Tested before the listeners, so a raise after disposal is reported even when nobody
    // subscribed. The message carries the raise operation's name, the failure log below the
    // hook's.
    if (!core::Preconditions::False(disposed_, "AnalyticsHooks was already disposed when calling {0}()",
                                    raiseName))
      return;
    // Returns before the arguments are made, which keeps an unused hook cheap.
    if (!hook.HasHandlers()) return;
    // The arguments are made inside the try as well, so an exception while building them is logged
    // like one from a listener.
    try {
      // Chooses how to build the arguments at compile time. Structs with a constructor and those
      // raised without values take the first branch. LevelUpEventArgs cannot be constructed from a
      // string alone, because its first element is the base, so it takes the second.
      if constexpr (std::is_constructible_v<A, F...>) {
        hook.Raise(*this, A(std::forward<F>(fields)...));
      } else {
        // The inner {} fills the empty base and the values then fill the fields in declaration
        // order. Braces refuse narrowing conversions, so a parameter type in the list has to fit
        // its field.
        hook.Raise(*this, A{{}, std::forward<F>(fields)...});
      }
    } catch (...) {
      core::Log<AnalyticsHooks>::Error(std::current_exception(), "{0}() failed", hookName);
    }
  }

  // A plain bool without synchronization, so disposal belongs on the thread that raises. It is
  // read once at the start of a raise; a listener that disposes the hooks does not stop the raise
  // in progress.
  bool disposed_ = false;
// The trailing underscore keeps the field apart from the accessor of the same name. The hooks are
// held by value, so a reference from an accessor is valid only as long as this object lives.
#define KAVRIK_HOOK_FIELD(Name, Args, RaiseName, Params, Values) Hook<Args> Name##_;
  KAVRIK_ANALYTICS_HOOKS(KAVRIK_HOOK_FIELD)
#undef KAVRIK_HOOK_FIELD
};

#undef KAVRIK_HOOK_VALUES

}  // namespace kavrik::kit::analytics
