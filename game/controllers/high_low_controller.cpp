/*
 * Runs the high-low side game as a loop of server answers: a start answer opens the screen or
 * begins the next round, a play answer shows the result, and the end of that animation requests
 * the next start. Table events make it ask again whether the bet is available, and the answer goes
 * out through availableEvent_. The first wait for a hand and the first fold can open the game by
 * themselves, with flags in Prefs to remember it. Timer, opening and animation callbacks hold weak
 * references, since they may run after the controller is gone.
 */
#include "game/controllers/high_low_controller.h"

#include <utility>

#include "app/localization/localization.h"
#include "app/prefs/prefs.h"
#include "app/reporting/logger.h"
#include "app/util/util.h"
#include "core/text/format.h"
#include "core/util/weak_self.h"
#include "game/model/game_services.h"
#include "game/model/rule_checkers.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

namespace {

using app::controllers::Tips;
using app::controllers::TipsTopPopupController;
using app::reporting::Logger;
using net::socket::GameService;
namespace protocol = net::protocol;

constexpr float kWaitAnimationSeconds = 1.5f;
constexpr float kWinLoseDelay = 1.5f;
constexpr float kWinLoseDuration = 0.5f;
constexpr int kWinLoops = 3;
constexpr int kLoseLoops = 1;
// The two codes OnError acts on; it ignores others. OnGameCountDown also passes kErrorNotAvailable
// itself, without a server error.
constexpr std::int32_t kErrorInsufficientChips = 1;
constexpr std::int32_t kErrorNotAvailable = 2;

std::string Localized(const std::string& key) { return app::localization::Localization::Localized(key); }

// A flag of the installation; without a store the game never opens by itself (nothing could
// remember that it did) and nothing is kept.
bool ReadFlag(const char* key, bool defaultValue, bool withoutStore) {
  // There are two fallbacks: defaultValue stands for a key not yet written, withoutStore for no
  // Prefs at all. The first-wait and first-fold checks pass true and false, so a fresh
  // installation may open the game and one without a store may not.
  app::prefs::Prefs* prefs = app::prefs::Prefs::Instance();
  if (prefs == nullptr) {
    Logger::Error("[HighLowController]::ReadFlag: Prefs is null, {0} reads {1}", key, withoutStore);
    return withoutStore;
  }
  return prefs->GetBool(key, defaultValue);
}

void WriteFlag(const char* key, bool value) {
  app::prefs::Prefs* prefs = app::prefs::Prefs::Instance();
  if (prefs == nullptr) {
    Logger::Error("[HighLowController]::WriteFlag: Prefs is null, {0} is not kept", key);
    return;
  }
  prefs->SetBool(key, value);
}

app::tracking::IEventTracker* Tracker() { return model::GameServices::Instance().eventTracker.get(); }

// A missing card becomes -1, which is passed on to the view as the card id.
int CardId(const protocol::Record<protocol::ServerCard>& card) { return card ? card->Id : -1; }

}  // namespace

// The six response listeners, in registration order; UnregisterResponses walks the same list.
template <typename Handler>
void HighLowController::ForEachListener(Handler&& handler) {
  // The handlers take different response types, so the callers pass a generic lambda. A new
  // listener added here is both registered and unregistered.
  handler(&HighLowController::OnHighLowBetIsAvailable);
  handler(&HighLowController::OnHighLowBetStart);
  handler(&HighLowController::OnHighLowBetPlay);
  handler(&HighLowController::OnCheckOrFold);
  handler(&HighLowController::OnGameCountDown);
  handler(&HighLowController::OnRoundEnd);
}

// MakeTips reads msgHeader_, so the class has to declare msgHeader_ ahead of the three tips:
// members are initialised in declaration order. The texts are localized once, here. The listeners
// are registered before the first availability request so that its answer is heard.
HighLowController::HighLowController(app::controllers::IControllerListener* listener)
    : Controller(listener),
      msgHeader_(Localized("top_popup_mini_game_highlow_header")),
      tipsOnClickMiniGameButton_(
          MakeTips("top_popup_mini_game_highlow_button_not_interactable", kButtonTipShowTime)),
      tipsInsufficientChips_(MakeTips("top_popup_mini_game_highlow_insufficient_chips", MsgShowTime)),
      tipsNotAvailable_(MakeTips("top_popup_mini_game_highlow_not_available", MsgShowTime)) {
  ForEachListener([this](auto method) { GameService::Instance().RegisterForResponse(this, method); });
  registered_ = true;
  SendIsAvailableRequest();
}

HighLowController::~HighLowController() {
  // The game service calls into this object: it may not outlive it.
  UnregisterResponses();
  if (openTimer_) openTimer_->Stop();
}

void HighLowController::UnregisterResponses() {
  // Clear and the destructor both come here; the flag turns the second call into a no-op.
  if (!registered_) return;
  registered_ = false;
  ForEachListener([this](auto method) { GameService::Instance().UnregisterForResponse(this, method); });
}

Tips HighLowController::MakeTips(const std::string& key, float showTime) const {
  return Tips(Localized(key), showTime, msgHeader_);
}

void HighLowController::ShowTips(const Tips& tips) const {
  TipsTopPopupController::Instance()->TriggerMessage(tips);
}

void HighLowController::SendIsAvailableRequest() {
  GameService::Instance().SendRequest(protocol::HighLowBetIsAvailableRequest{});
}

void HighLowController::SendStartRequest() {
  GameService::Instance().SendRequest(protocol::HighLowBetStartRequest{});
}

void HighLowController::OnHighLowBetIsAvailable(
    const std::shared_ptr<protocol::HighLowBetIsAvailableResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  availableEvent_.Raise(response->IsAvailable);
}

void HighLowController::OnUpdateUsers(bool isMyUserSitting, bool isMyUserWaitingForNextHand) {
  // Repeated reports of the same state stop here, so the server is asked only when sitting or
  // waiting has changed.
  if (isMyUserSitting == isMyUserSitting_ && isMyUserWaitingForNextHand == isMyUserWaitingForNextHand_)
    return;
  isMyUserSitting_ = isMyUserSitting;
  isMyUserWaitingForNextHand_ = isMyUserWaitingForNextHand;
  SendIsAvailableRequest();
  Logger::Info("[HighLowController]::OnUpdateUsers: isMyUserSitting={0} isMyUserWaitingForNextHand={1}",
               isMyUserSitting, isMyUserWaitingForNextHand);
  // The automatic start needs a seated player who waits for the next hand and no game already
  // open. The screen itself opens later, when the start answer arrives.
  if (!isMyUserSitting_ || !isMyUserWaitingForNextHand_ || IsActive()) return;
  isFirstWait_ = ReadFlag(kFirstWaitKey, true, false);
  Logger::Info("[HighLowController]::ShouldFirstStartGameForWaitNexHand: IsFirstWait = {0}", isFirstWait_);
  if (isFirstWait_) SendStartRequest();
}

void HighLowController::OnCheckOrFold(const std::shared_ptr<protocol::CheckOrFoldResponse>& response) {
  if (response == nullptr || !response->Success() ||
      response->Uid != model::GameServices::Instance().MyUserId())
    return;
  SendIsAvailableRequest();
  // A true Choice ends here; only a false one goes on to the first-fold check. The availability
  // request above is sent for both.
  if (IsActive() || response->Choice) return;
  isFirstFold_ = ReadFlag(kFirstFoldKey, true, false);
  Logger::Info("[HighLowController]::OnCheckOrFold: IsFirstFold = {0}", isFirstFold_);
  if (isFirstFold_) SendStartRequest();
}

void HighLowController::OnGameCountDown(const std::shared_ptr<protocol::GameCountDownResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  SendIsAvailableRequest();
  // Closes an open game through the not-available path. With no game open OnError does nothing for
  // this code, so ordinary countdowns show no tip.
  OnError(kErrorNotAvailable);
}

void HighLowController::OnRoundEnd(const std::shared_ptr<protocol::RoundEndResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  SendIsAvailableRequest();
}

void HighLowController::OnPressedHighLowMiniGameButtonWhileNotInteractable() {
  if (IsActive()) return;
  Logger::Debug("[HighLowController]::OnPressedHighLowMiniGameButtonWhileInteractable");
  model::MiniGameHighLowOnClickButtonMessageRuleChecker rule;
  // The rule checker can withhold the tip; the press then has no visible effect.
  if (rule.GetStatus() != model::RuleStatus::NotAvailable) ShowTips(tipsOnClickMiniGameButton_);
}

void HighLowController::OnHighLowBetStart(
    const std::shared_ptr<protocol::HighLowBetStartResponse>& response) {
  if (response == nullptr) return;
  if (!response->Success()) {
    OnError(response->ErrorCode);
    return;
  }
  model::HighLowBetRewards rewards(response->HighLowBetRewardsOnServer);
  const int cardId = CardId(response->Card);
  // The same answer serves three cases: the next round of an open game, which gets the last
  // selected bet back; the first fold, which waits for the timer; and an immediate opening.
  if (IsActive()) {
    StartRound(rewards, cardId, lastSelectedHighLowBetReward_);
  } else if (isFirstFold_) {
    // The fold's own animation plays first; a second answer meanwhile restarts the wait.
    if (openTimer_) openTimer_->Stop();
    // Rewards and card are copied into the callback because the response may be gone when the
    // timer fires.
    openTimer_ = app::util::Timer::Create(OpenGameWaitTimeForFirstFold,
                                          [self = core::WeakSelf(*this), rewards, cardId] {
                                            if (auto controller = self.lock())
                                              controller->OpenGame(rewards, cardId);
                                          });
    openTimer_->Start();
  } else {
    OpenGame(rewards, cardId);
  }
}

void HighLowController::StartRound(const model::HighLowBetRewards& rewards, int cardId,
                                   const std::optional<model::HighLowBetReward>& lastSelected) {
  if (uiView_ == nullptr) return;
  uiView_->SetBetAndRewardAmounts(rewards, lastSelected);
  // The buttons are unlocked only once the card animation has ended, so no bet can be placed on a
  // card still being shown. SendPlayRequest locks them again.
  uiView_->ShowEstimateCardWithAnimation(cardId, [self = core::WeakSelf(*this)] {
    auto controller = self.lock();
    if (controller == nullptr || controller->uiView_ == nullptr) return;
    controller->uiView_->ResetHighLowButtonImages();
    controller->uiView_->UnLockHighLowButtons();
  });
}

void HighLowController::OpenGame(const model::HighLowBetRewards& rewards, int cardId) {
  // Drops the finished timer; on the direct path there is none and this does nothing.
  openTimer_.reset();
  if (IsActive()) {  // opened meanwhile by the button: this answer is the round
    StartRound(rewards, cardId, lastSelectedHighLowBetReward_);
    return;
  }
  // A newly opened game starts without a remembered bet; only later rounds restore one.
  lastSelectedHighLowBetReward_.reset();
  Open([self = core::WeakSelf(*this), rewards, cardId] {
    if (auto controller = self.lock()) controller->OnGameOpened(rewards, cardId);
  });
}

void HighLowController::OnGameOpened(const model::HighLowBetRewards& rewards, int cardId) {
  StartRound(rewards, cardId, std::nullopt);
  // Taken before the flags are reset below. The tracker is told the opposite, whether the player
  // opened the game, and also needs the waiting flag before it is cleared.
  const bool automatic = isFirstWait_ || isFirstFold_;
  if (auto* tracker = Tracker()) {
    tracker->TriggerHighLowSeenEvent(!automatic, isMyUserWaitingForNextHand_
                                                     ? app::tracking::DirectoryPage::BeforeGame
                                                     : app::tracking::DirectoryPage::InGame);
  }
  if (automatic) ShowTips(MakeTips("top_popup_mini_game_highlow_auto_open", kAutoOpenTipShowTime));
  // Written only once the game is open, so a refused start does not use up the automatic opening.
  if (isFirstWait_) WriteFlag(kFirstWaitKey, false);
  if (isFirstFold_) WriteFlag(kFirstFoldKey, false);
  isMyUserWaitingForNextHand_ = false;
  isFirstWait_ = false;
  isFirstFold_ = false;
  // Reports the bet as unavailable while the game is open; OnClosed asks the server for the real
  // state again.
  availableEvent_.Raise(false);
}

void HighLowController::OnPressedHighButton(const std::optional<model::HighLowBetReward>& highLowBetReward) {
  SendPlayRequest(true, highLowBetReward);
}

void HighLowController::OnPressedLowButton(const std::optional<model::HighLowBetReward>& highLowBetReward) {
  SendPlayRequest(false, highLowBetReward);
}

void HighLowController::SendPlayRequest(bool high,
                                        const std::optional<model::HighLowBetReward>& highLowBetReward) {
  protocol::HighLowBetPlayRequest request;
  request.High = high;
  // No selected bet is sent as id -1, and the tracker gets a placeholder with the same id.
  request.DivisorAndMultiplierId = highLowBetReward ? highLowBetReward->Id : -1;
  GameService::Instance().SendRequest(request);
  if (auto* tracker = Tracker()) {
    const model::HighLowBetReward picked = highLowBetReward.value_or(model::HighLowBetReward{-1, 0, 0});
    // The tracker receives the previous selection, so this has to run before
    // lastSelectedHighLowBetReward_ is overwritten.
    tracker->TriggerHighLowGameStartEvent(
        high, picked, lastSelectedHighLowBetReward_ ? &*lastSelectedHighLowBetReward_ : nullptr);
  }
  lastSelectedHighLowBetReward_ = highLowBetReward;
  if (uiView_ != nullptr) uiView_->LockHighLowButtons();
}

void HighLowController::OnHighLowBetPlay(const std::shared_ptr<protocol::HighLowBetPlayResponse>& response) {
  if (response == nullptr) return;
  if (!response->Success()) {
    OnError(response->ErrorCode);
    return;
  }
  const bool win = response->Win;
  if (uiView_ != nullptr) {
    uiView_->ShowWaitAnimation(kWaitAnimationSeconds);
    const int resultCardId = CardId(response->RandomCard);
    const std::int64_t resultChips = response->ResultChips;
    // The first callback reveals the card, plays the sound and shows the tip for a win. The second
    // resets the cards and then requests a start, whose answer finds the game open and begins the
    // next round. Both check the view again because the game may have closed meanwhile.
    uiView_->ShowWinLoseAnimation(
        win, kWinLoseDelay, win ? kWinLoops : kLoseLoops, kWinLoseDuration,
        [self = core::WeakSelf(*this), win, resultCardId, resultChips] {
          auto controller = self.lock();
          if (controller == nullptr || controller->uiView_ == nullptr) return;
          controller->uiView_->ShowResultCardWithAnimation(resultCardId);
          controller->uiView_->PlayWinLoseSound(win);
          if (win) controller->ShowWinTip(resultChips);
        },
        [self = core::WeakSelf(*this)] {
          auto controller = self.lock();
          if (controller == nullptr || controller->uiView_ == nullptr) return;
          controller->uiView_->ResetCards([self] {
            if (auto again = self.lock()) again->SendStartRequest();
          });
        });
  }
  // Runs even without a view, so the game data takes in the result when the screen is not there.
  if (const auto& gameData = model::GameServices::Instance().gameData) gameData->Update(*response);
  if (auto* tracker = Tracker()) tracker->TriggerHighLowGameEndEvent(win);
}

void HighLowController::ShowWinTip(std::int64_t resultChips) {
  // The first win shows its own text and sets the flag; later wins show the amount. Without a
  // store the flag reads false, so each win shows the first-win text.
  if (ReadFlag(kWonKey, false, false)) {
    const std::string text = core::Format(Localized("top_popup_mini_game_highlow_common_won"),
                                          app::Util::ChipFormat(resultChips, true));
    ShowTips(Tips(text, MsgShowTime, msgHeader_));
    return;
  }
  ShowTips(MakeTips("top_popup_mini_game_highlow_first_won", MsgShowTime));
  WriteFlag(kWonKey, true);
}

void HighLowController::OnError(std::int32_t errorCode) {
  // Lack of chips is reported even when no game is open, since it can be the answer to a start
  // request. Not available is reported only when it ends an open game.
  if (errorCode == kErrorInsufficientChips) {
    if (IsActive()) CloseGame(false);
    ShowTips(tipsInsufficientChips_);
  } else if (errorCode == kErrorNotAvailable) {
    if (!IsActive()) return;
    CloseGame(false);
    ShowTips(tipsNotAvailable_);
  }
}

void HighLowController::CloseGame(bool isUserTrigger) {
  Close();
  // isUserTrigger matters only to the tracker: true for the close button, false when an error or
  // countdown ends the game.
  if (auto* tracker = Tracker()) tracker->TriggerHighLowGameClosedEvent(isUserTrigger);
}

void HighLowController::OnPressedCloseButton() { CloseGame(true); }

void HighLowController::LoadView() {
  RequestView<tables::IHighLowUiView>(app::views::UiViewOperation::CreateHighLowUiView,
                                      [this](tables::IHighLowUiView& view) { uiView_ = &view; });
}

void HighLowController::OnClosed() {
  // Needed because opening the game reported the bet as unavailable; the answer restores the true
  // state.
  SendIsAvailableRequest();
  Controller::OnClosed();
}

void HighLowController::Clear() {
  // Listeners, subscribers and the pending opening go before the base class clears, so that no
  // late answer or timer reopens the game.
  UnregisterResponses();
  availableEvent_.Clear();
  if (openTimer_) {
    openTimer_->Stop();
    openTimer_.reset();
  }
  TipsTopPopupController::Instance()->Terminate();
  Controller::Clear();
}

}  // namespace kavrik::game::controllers
