/*
 * Runs the table screen between three sides: presses coming from the view, responses coming from
 * the game service, and the sub-controllers it opens. Collaborators are mostly optional, so
 * handlers check for null and skip the part that is missing. Open stores the view and LoadView
 * wires it; OnClosed undoes the service, event and in-game registrations, and the destructor
 * repeats what a screen that never closed still needs. Leaving goes through ExitGame, either
 * directly or from a queued command that holds the queue until the exit is done. Callbacks that
 * may arrive late check a weak reference before they touch the screen.
 */
#include "game/controllers/basic_game_controller.h"

#include <string>
#include <utility>

#include "app/audio/audio_manager.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/welcome_popup_controller.h"
#include "app/reporting/logger.h"
#include "game/commands/command_executor.h"
#include "game/commands/wait_commands.h"
#include "game/commands/welcome_event_completed_command.h"
#include "game/model/constants.h"
#include "game/model/in_game_chat_controller.h"
#include "game/model/rule_checkers.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

namespace {

using app::controllers::DirectoryPage;
using app::reporting::Logger;
using net::socket::GameService;
namespace protocol = net::protocol;

constexpr float kMusicFadeSeconds = 2.0f;

using Page = app::tracking::DirectoryPage;

void TrackView(Page placement) {
  if (const auto& tracker = model::GameServices::Instance().eventTracker)
    tracker->TriggerViewEvent(placement, Page::InGame, true);
}

// Without a localizer the key itself is shown, so "timeout_message" would appear as written.
// Without a message service nothing happens.
void TopMessage(const std::string& key) {
  const auto& services = app::controllers::ControllerServices::Instance();
  if (services.topMessages == nullptr) return;
  services.topMessages->TriggerMessage(services.localizer ? services.localizer->Localized(key) : key, false);
}

std::string Localized(const std::string& key) {
  const auto& localizer = app::controllers::ControllerServices::Instance().localizer;
  return localizer ? localizer->Localized(key) : key;
}

}  // namespace

// Uses the audio manager only if one already exists, so loading a view never creates it just to
// stop music. Derived screens add their own work in OnUiViewLoaded, which runs after the fade has
// been requested.
void GameController::OnViewLoaded() {
  if (auto* audio = app::audio::AudioManager::ExistingInstance()) audio->StopMusic(true, kMusicFadeSeconds);
  OnUiViewLoaded();
}

// The five response listeners, in registration order; UnregisterResponses walks the same list.
template <typename Handler>
void BasicGameController::ForEachListener(Handler&& handler) {
  // Each entry has a different response type, so the handler must be generic. A new response
  // listener belongs in this list: registered elsewhere, it would be missed on removal and the
  // service could call a destroyed screen.
  handler(&BasicGameController::OnLeaveTable);
  handler(&BasicGameController::OnLeaveTableToJoinSimilarOne);
  handler(&BasicGameController::OnKickUserFromTable);
  handler(&BasicGameController::OnKickUserWhoDoesNotHaveEnoughChips);
  handler(&BasicGameController::OnLevelUp);
}

// Takes over the sub-controllers, any of which may be null, and wires their callbacks with a plain
// this. Whatever is wired here has to be undone in the destructor.
BasicGameController::BasicGameController(app::controllers::IControllerListener* listener,
                                         std::shared_ptr<model::IBasicGame> basicGame,
                                         BasicGameControllers controllers)
    : GameController(listener),
      inGameOptionsController_(std::move(controllers.inGameOptions)),
      jackpotInfoController_(std::move(controllers.jackpotInfo)),
      buyInController_(std::move(controllers.buyIn)),
      giftController_(std::move(controllers.gift)),
      chatUiController_(std::move(controllers.chatUi)),
      basicGame_(std::move(basicGame)),
      highLowController_(std::move(controllers.highLow)) {
  // The options menu reaches back through plain actions; they run only while this screen is alive.
  if (inGameOptionsController_) inGameOptionsController_->SetOnExitRequested([this] { OnExitRequested(); });
  if (buyInController_) buyInController_->SetGameController(this);
  if (highLowController_) {
    // The high-low controller is attached as a sub here without being opened, unlike those that go
    // through OpenSub. The cast is needed because the held interface is not itself a Controller
    // type.
    if (auto* sub = dynamic_cast<app::controllers::Controller*>(highLowController_.get()))
      OnOpenedAsSub(*sub);
    highLowAvailableToken_ = highLowController_->AvailableEvent().Subscribe(
        [this](bool available) { OnHighLowBetIsAvailable(available); });
  }
  // Created for every screen, whatever the debug setting; the setting is checked when the editor
  // is asked to open.
  handProfileEditorController_ = app::controllers::Controller::Make<HandProfileEditorController>(listener);
  const auto& services = model::GameServices::Instance();
  if (services.makeOnPausedNotificationIdentifier)
    onPausedNotificationIdentifier_ = services.makeOnPausedNotificationIdentifier();
  if (services.makeOnDayOneNotificationIdentifier)
    onDayOneNotificationIdentifier_ = services.makeOnDayOneNotificationIdentifier();
  ForEachListener([this](auto method) { GameService::Instance().RegisterForResponse(this, method); });
  registered_ = true;
  if (inGameOptionsController_) {
    inGameOptionsController_->SetOnFillRequest([this] { OnFillRequested(); });
    inGameOptionsController_->SetOnDestroyRequest([this] { OnDestroyRequested(); });
    inGameOptionsController_->SetOnHandProfileRequest([this] { OnTestHandButtonPressed(); });
  }
}

BasicGameController::~BasicGameController() {
  // The game service, the high-low event, the options menu's actions and the buy-in panel's
  // back-link all call into this object: none may outlive it.
  UnregisterResponses();
  if (highLowController_) highLowController_->AvailableEvent().Unsubscribe(highLowAvailableToken_);
  if (inGameOptionsController_) {
    inGameOptionsController_->SetOnExitRequested({});
    inGameOptionsController_->SetOnFillRequest({});
    inGameOptionsController_->SetOnDestroyRequest({});
    inGameOptionsController_->SetOnHandProfileRequest({});
  }
  if (buyInController_) buyInController_->SetGameController(nullptr);
}

// The flag is cleared first and makes a second call harmless: after an ordinary close, OnClosed
// has already removed the listeners and the destructor's call returns at once.
void BasicGameController::UnregisterResponses() {
  if (!registered_) return;
  registered_ = false;
  ForEachListener([this](auto method) { GameService::Instance().UnregisterForResponse(this, method); });
}

// Setting a listener also arms the exit again. After a finished exit, ExitGame refuses further
// calls until a listener is set here.
void BasicGameController::SetGameResultListener(std::shared_ptr<model::IGameResultListener> listener) {
  gameResultListener_ = listener;
  exited_ = false;
}

void BasicGameController::SetStoreController(
    std::shared_ptr<app::controllers::IStoreController> storeController) {
  storeController_ = std::move(storeController);
  // The buy-in panel gets the same store controller as this screen, so replacing it here replaces
  // it in both places.
  if (buyInController_) buyInController_->SetStoreController(storeController_);
}

void BasicGameController::SetProfileController(
    std::shared_ptr<IInGameUserProfileController> profileController) {
  inGameUserProfileController_ = std::move(profileController);
}

// Passing null only drops the held controller. Otherwise the screen registers for updates, shows
// the present status at once rather than waiting for the first update, and then gives the
// controller to the view if one is open.
void BasicGameController::SetWelcomeEventController(
    std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEventController) {
  welcomeEventController_ = std::move(welcomeEventController);
  if (welcomeEventController_ == nullptr) return;
  welcomeEventController_->RegisterEventInfoUpdate(this);
  ShouldShowWelcomeChallenge();
  if (basicGameUiView_ != nullptr) basicGameUiView_->SetController(welcomeEventController_);
}

// Practice screens override this with an empty body, so they never show the challenge even though
// SetWelcomeEventController calls it for them too.
void BasicGameController::ShouldShowWelcomeChallenge() {
  if (basicGameUiView_ == nullptr || welcomeEventController_ == nullptr) return;
  basicGameUiView_->SetWelcomeEventShowStatus(welcomeEventController_->GetInfo().Status);
}

// The info passed in is not used; the status is read again from the controller, so every refresh
// takes the same path.
void BasicGameController::OnUpdateInfo(const app::controllers::WelcomeEventInfo&) {
  ShouldShowWelcomeChallenge();
}

// Sets the status outright instead of asking the controller, so the button's state does not depend
// on whether the controller has already noticed the end.
void BasicGameController::OnTimeOver() {
  if (basicGameUiView_ != nullptr)
    basicGameUiView_->SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus::NotAvailable);
}

// Queues the win animation for deck index 0, used both to find the seat view and as the index of
// the chip flight. Without that seat view or an executor the win is logged and not played.
void BasicGameController::OnEventCompleted(std::int64_t currentChips) {
  std::shared_ptr<tables::IPlayerUiView> hud = basicGame_ ? basicGame_->GetPlayerUiView(0) : nullptr;
  auto* executor = commands::CommandExecutor::Instance();
  if (hud == nullptr || executor == nullptr) {
    Logger::Error("[BasicGameController]::OnEventCompleted: PlayerUiView is null. DeckIndex={0}", 0);
    return;
  }
  // The panel lives in the scene; the command is forced before the screen goes.
  std::shared_ptr<tables::IBasicGameUiView> view(basicGameUiView_, [](tables::IBasicGameUiView*) {});
  // With no screen view open, the wrapped pointer is null and still compares equal to nullptr, so
  // the command's own check completes it instead of blocking the queue. The two null callbacks are
  // simply skipped by the command.
  executor->Enqueue(std::make_shared<commands::WelcomeEventCompletedCommand>(view, basicGame_, hud, 0,
                                                                             currentChips, nullptr, nullptr));
}

// The view is stored before the base opens, because LoadView reads it from the member. The
// mini-game button is active only when a high-low controller was supplied, which practice games do
// not have.
void BasicGameController::Open(tables::IBasicGameUiView* view, app::controllers::Action onOpened) {
  basicGameUiView_ = view;
  if (basicGameUiView_ != nullptr) basicGameUiView_->SetActiveMiniGameButton(highLowController_ != nullptr);
  Controller::Open(std::move(onOpened));
}

// Loads nothing: it takes the view given to Open and wires it. If that view is null the method
// stops early, so OnViewCreated is not called and the user is not marked as in a game.
void BasicGameController::LoadView() {
  if (basicGameUiView_ == nullptr) {
    Logger::Error("[BasicGameController]::LoadView: BasicGameUiView is null.");
    return;
  }
  // Handed over weakly, so the view does not keep its controller alive.
  basicGameUiView_->SetController(std::weak_ptr<app::controllers::IController>(shared_from_this()));
  OnViewCreated(*basicGameUiView_);
  GameService::Instance().SetUserInGame(true);
}

// Opens the sub-controller first and attaches it to this screen afterwards. Null is ignored, which
// lets callers pass optional members without a check.
void BasicGameController::OpenSub(const std::shared_ptr<app::controllers::IController>& sub) {
  if (sub == nullptr) return;
  sub->Open({});
  if (auto* controller = dynamic_cast<app::controllers::Controller*>(sub.get())) OnOpenedAsSub(*controller);
}

void BasicGameController::OnOptionsRequested() {
  if (inGameOptionsController_) inGameOptionsController_->Open({});
  TrackView(Page::InGameOption);
}

// The four debug tools act only while the debug-tools setting is on: the server alone may
// authorise them, and a player's build never offers them.
void BasicGameController::OnFillRequested() {
  if (model::Constants::DebugTools()) GameService::Instance().SendRequest(protocol::FillWithBotRequest{});
}

void BasicGameController::OnDestroyRequested() {
  if (model::Constants::DebugTools()) GameService::Instance().SendRequest(protocol::DestroyTableRequest{});
}

void BasicGameController::OnTestHandButtonPressed() {
  if (model::Constants::DebugTools() && handProfileEditorController_) handProfileEditorController_->Open({});
}

void BasicGameController::OnLeaveGameButtonPressed() {
  ExitGame(model::LeaveTableReason::GameToLobby, nullptr);
}

void BasicGameController::OnJackpotAnimationButtonPressed() {
  if (model::Constants::DebugTools() && basicGame_) basicGame_->TestJackpotAnimation();
}

// One handler serves both directions. Closing acts only on an active panel, and only an opening is
// tracked as a view.
void BasicGameController::OnJackpotInfoButtonPressed(bool open) {
  if (jackpotInfoController_ == nullptr) return;
  if (open) {
    OpenSub(jackpotInfoController_);
    TrackView(Page::JackpotInfo);
  } else if (jackpotInfoController_->Active()) {
    jackpotInfoController_->Close({});
  }
}

// The view event is sent even when there is no store controller to open.
void BasicGameController::OnStoreButtonPressed() {
  if (storeController_)
    storeController_->Open(DirectoryPage::InGame, DirectoryPage::StoreButton,
                           app::controllers::NavigationType::Chips, false, {});
  TrackView(Page::Store);
}

// Only selects whose profile the profile controller holds; opening it is a separate step in
// OnUserProfilePressed.
void BasicGameController::OnUserProfileRequested(protocol::Record<protocol::GameUser> user,
                                                 std::function<void()> onComplete) {
  if (inGameUserProfileController_ && user)
    inGameUserProfileController_->SetUserProfileId(user->Uid, std::move(onComplete));
}

void BasicGameController::OnUserProfilePressed() {
  OpenSub(inGameUserProfileController_);
  TrackView(Page::Profile);
}

void BasicGameController::OnSitButtonPressed(int tablePosition) {
  // Remembered because the seat is not known to the buy-in step: OnSitToPosition gets only the
  // chips and options and reads the seat from here.
  tablePosition_ = tablePosition;
  if (buyInController_) buyInController_->Open({});
  TrackView(Page::BuyIn);
}

void BasicGameController::OnInviteButtonPressed() { TrackView(Page::Invite); }

void BasicGameController::OnSitToPosition(std::int64_t chips, bool autoBuyIn, bool buyAtMax) {
  protocol::SitToPositionRequest request;
  // The pressed seat is a position on this screen and must be translated to the server's
  // numbering. Without a game the request carries -1.
  request.Position = basicGame_ ? basicGame_->GetServerPosition(tablePosition_) : -1;
  request.AutoBuyIn = autoBuyIn;
  request.BuyInAtMax = buyAtMax;
  request.BuyIn = chips;
  GameService::Instance().SendRequest(request);
}

void BasicGameController::OnPressedHighLowMiniGameButton() {
  if (highLowController_) highLowController_->SendStartRequest();
}

void BasicGameController::OnPressedHighLowMiniGameButtonWhileNotInteractable() {
  if (highLowController_) highLowController_->OnPressedHighLowMiniGameButtonWhileNotInteractable();
}

void BasicGameController::OnHighLowBetIsAvailable(bool available) {
  if (basicGameUiView_ != nullptr) basicGameUiView_->SetMiniGameButtonStatus(available);
}

// The panel is opened first and then filled. Missing sources give neutral values: no game means
// not blocked and 0 active players, no user data means 0 chips.
void BasicGameController::OpenGifts(protocol::Record<protocol::GameUser> user) {
  if (giftController_ == nullptr) return;
  giftController_->Open({});
  giftController_->SetMyUserBlock(basicGame_ ? basicGame_->GetMyUserBlockGifts() : false);
  giftController_->SetSendUser(std::move(user));
  const auto& userData = model::GameServices::Instance().userData;
  giftController_->SetChips(userData ? userData->ChipsForTotal() : 0);
  giftController_->SetActivePlayerCount(basicGame_ ? basicGame_->GetUserCount() : 0);
}

void BasicGameController::OnChatButtonPressed() {
  if (chatUiController_) chatUiController_->Open({});
}

// This class only holds the chat controller, to keep it alive for the length of the game; it is
// released when the exit completes or the screen closes.
void BasicGameController::SetInGameChatController(
    std::shared_ptr<model::InGameChatController> chatController) {
  inGameChatController_ = std::move(chatController);
}

void BasicGameController::UpdateChat(bool isMyUserSitting) {
  if (basicGameUiView_ != nullptr) basicGameUiView_->UpdateChatButton(isMyUserSitting);
}

// Only sends the request. The screen goes later, when the server's answer reaches OnLeaveTable;
// OnLeaveGameButtonPressed, by contrast, exits without asking the server.
void BasicGameController::OnExitRequested() {
  GameService::Instance().SendRequest(protocol::LeaveTableRequest{});
}

// More than a test: on a match it also forces the command queue to finish, so pending table
// animations are done before the exit starts. The check comes first so that other players' leaves
// do not disturb the queue. If the local user is 7, a response for user 9 returns false and the
// queue is untouched.
bool BasicGameController::IsOwnLeave(std::int64_t userId, bool success) {
  if (!success || userId != model::GameServices::Instance().MyUserId()) return false;
  if (auto* executor = commands::CommandExecutor::Instance()) executor->ForceToFinish();
  Logger::Debug("[BasicGameController]::OnLeaveTable::[{0}]", userId);
  return true;
}

void BasicGameController::OnLeaveTable(const std::shared_ptr<protocol::LeaveTableResponse>& response) {
  // The null test must stay on the left, since the right side reads the response.
  if (response == nullptr || !IsOwnLeave(response->UserId, response->Success())) return;
  ExitGame(model::LeaveTableReason::GameToLobby, nullptr);
}

void BasicGameController::OnLeaveTableToJoinSimilarOne(
    const std::shared_ptr<protocol::LeaveTableToJoinSimilarOneResponse>& response) {
  if (response == nullptr || !IsOwnLeave(response->UserId, response->Success())) return;
  // Goes through the queue instead of straight to ExitGame, so commands queued for the next table
  // wait behind the exit.
  OnLeaveTableCommand(model::LeaveTableReason::NewSimilarTable);
}

void BasicGameController::OnKickUserFromTable(
    const std::shared_ptr<protocol::KickUserFromTableResponse>& response) {
  // Shows the reason only; no exit is started from a kick response here, nor in the handler for
  // insufficient chips below.
  if (response != nullptr && response->Success()) TopMessage("timeout_message");
}

void BasicGameController::OnKickUserWhoDoesNotHaveEnoughChips(
    const std::shared_ptr<protocol::KickUserWhoDoesNotHaveEnoughChipsResponse>& response) {
  if (response != nullptr && response->Success()) TopMessage("toppopup_insufficientchips");
}

// The popup and the reports are independent: without a factory or a popup, the level is still sent
// to the tracker and to attribution. The profile's level request, however, goes out only when a
// popup was created.
void BasicGameController::OnLevelUp(const std::shared_ptr<protocol::LevelUpResponse>& response) {
  if (response == nullptr || !response->Success()) return;
  if (auto* factory = app::controllers::ControllerFactory::Required("BasicGameController", "OnLevelUp")) {
    if (auto popup = factory->CreateLevelTopPopUpController()) {
      popup->SetMessage(Localized("player_level_up"));
      popup->SetLevel(response->NewLevel);
      if (inGameUserProfileController_) inGameUserProfileController_->SendLevelRequest();
      popup->Open();
    }
  }
  const auto& services = model::GameServices::Instance();
  if (services.eventTracker)
    services.eventTracker->TriggerLevelUpViewEvent(response->NewLevel, response->ExperienceForTotal);
  if (services.attribution) services.attribution->TriggerUserLevelEvent(response->NewLevel);
}

// Every path must end by triggering waitCommand when there is one, otherwise the queue would stay
// blocked behind it. The two refusals trigger it here, and an accepted exit triggers it from the
// listener's completion.
void BasicGameController::ExitGame(model::LeaveTableReason reason,
                                   const std::shared_ptr<commands::WaitForActionCommand>& waitCommand) {
  // Taken out before any check, so even a refused call leaves the member empty. An expired
  // listener locks to null and is treated as missing.
  const std::shared_ptr<model::IGameResultListener> listener = std::exchange(gameResultListener_, {}).lock();
  // Tested before the listener: after a first exit the listener is already empty, so the other
  // order would report a repeated exit as a missing listener.
  if (exited_) {
    Logger::Warn(
        "[BasicGameController]::ExitGame: Already exit game. Received multiple leave table responses.");
    if (const auto& crash = app::controllers::ControllerServices::Instance().crashNotifier)
      crash->Notify("Multiple Leave Table Response Error",
                    "Already exit game. Received multiple leave table responses.");
    // No listener will ever complete this exit: a waiting command must not block the queue.
    if (waitCommand) waitCommand->Trigger();
    return;
  }
  // The exited flag stays false on this path, because no exit has begun.
  if (listener == nullptr) {
    Logger::Warn("[BasicGameController]::ExitGame: No game result listener. Reason={0}",
                 model::ToString(reason));
    if (waitCommand) waitCommand->Trigger();
    return;
  }
  Logger::Info("[BasicGameController]::ExitGame: Starting... | Reason={0}", model::ToString(reason));
  // Any later exit request is refused above.
  exited_ = true;
  // The listener may answer after the screen is destroyed. The completion therefore triggers the
  // command, which it owns through its capture, in any case, and touches the screen's members only
  // if the weak reference still locks.
  const std::weak_ptr<app::controllers::Controller> self = weak_from_this();
  listener->ExitGame(
      [self, this, waitCommand] {
        Logger::Info("[BasicGameController]::ExitGame: Completed.");
        if (waitCommand) waitCommand->Trigger();
        if (self.lock()) inGameChatController_ = nullptr;
      },
      reason);
}

// Queues the exit as a command that stays pending until ExitGame triggers it. With no executor
// there is nothing to hold back, so the exit runs directly and without a command.
void BasicGameController::OnLeaveTableCommand(model::LeaveTableReason reason) {
  auto* executor = commands::CommandExecutor::Instance();
  if (executor == nullptr) {
    Logger::Error("[BasicGameController]::OnTableLeaveCommand: there is no command executor.");
    ExitGame(reason, nullptr);
    return;
  }
  // The command's action hands the command itself to the exit, so it reaches it weakly.
  auto waiting = std::make_shared<std::weak_ptr<commands::WaitForActionCommand>>();
  const std::weak_ptr<app::controllers::Controller> self = weak_from_this();
  // The command does not exist yet while its action is being built, so the action captures a
  // shared holder that is filled in afterwards. When the queue reaches it, the holder gives the
  // command and ExitGame receives it to trigger later.
  auto command = std::make_shared<commands::WaitForActionCommand>([self, this, reason, waiting] {
    const std::shared_ptr<commands::WaitForActionCommand> pending = waiting->lock();
    if (self.lock() == nullptr) {
      // The screen went before the queue reached the exit: nothing would ever trigger it.
      if (pending) pending->Trigger();
      return;
    }
    ExitGame(reason, pending);
  });
  *waiting = command;
  command->OnCompleted().Subscribe(
      [] { Logger::Info("[BasicGameController]::OnTableLeaveCommand: ExitGame Completed"); });
  // Enqueued last, so the holder is filled and the log handler subscribed before the action can
  // run.
  executor->Enqueue(command);
}

// Reminders are scheduled only when pausing with a view open; the paused one also needs its rule
// to be available and uses the 15-second countdown. The base class is told of both pausing and
// resuming.
void BasicGameController::OnPaused(bool paused) {
  if (paused && basicGameUiView_ != nullptr) {
    if (onPausedNotificationIdentifier_ &&
        model::OnPausedNotificationSentRuleChecker().GetStatus() == model::RuleStatus::Available)
      onPausedNotificationIdentifier_->ScheduleNotificationIfNeededForOnBackground(
          PausedNotificationCountdownSeconds);
    model::ScheduleDayOneNotificationOnPause(onDayOneNotificationIdentifier_.get());
  }
  GameController::OnPaused(paused);
}

// Releases the screen's connections before the base class closes. Members are not reset, apart
// from the chat controller, so the destructor still finds the sub-controllers and clears their
// callbacks.
void BasicGameController::OnClosed() {
  if (highLowController_) {
    // Unsubscribed before Clear, so a change of availability raised while clearing cannot reach
    // this screen.
    highLowController_->AvailableEvent().Unsubscribe(highLowAvailableToken_);
    highLowController_->Clear();
  }
  if (welcomeEventController_) welcomeEventController_->UnRegisterEventInfoUpdate(this);
  if (handProfileEditorController_) handProfileEditorController_->Clear();
  if (inGameOptionsController_) inGameOptionsController_->Clear();
  if (basicGame_) basicGame_->Clear();
  UnregisterResponses();
  // Pairs with the call in LoadView that marked the user as in a game.
  GameService::Instance().SetUserInGame(false);
  // The chat model holds this screen too: a closed screen lets go of it even if the lobby never
  // completed the exit.
  inGameChatController_ = nullptr;
  GameController::OnClosed();
}

// The base is initialised first, so it gets a copy of the game pointer and only the member takes
// it by move. Moving it into the base would leave the member empty.
VariantPracticeGameController::VariantPracticeGameController(
    app::controllers::IControllerListener* listener,
    std::shared_ptr<model::IVariantPracticeGame> variantPracticeGame, BasicGameControllers controllers)
    : PracticeGameController(listener, variantPracticeGame, std::move(controllers)),
      variantPracticeGame_(std::move(variantPracticeGame)) {}

// A null view is refused before anything is stored, and onOpened is then not run here. A view of
// another type is logged but still opens as an ordinary practice screen; only the menu position is
// not passed to the game.
void VariantPracticeGameController::Open(tables::IBasicGameUiView* view, app::controllers::Action onOpened) {
  if (view == nullptr) {
    Logger::Error("[VariantPracticeGameController]::Open: BasicGameUiView is null so not opened.");
    return;
  }
  variantPracticeGameUiView_ = dynamic_cast<tables::IVariantPracticeGameUiView*>(view);
  if (variantPracticeGameUiView_ == nullptr) {
    Logger::Error(
        "[VariantPracticeGameController]::Open: InvalidCastException for IVariantPracticeGameUiView.");
  } else if (variantPracticeGame_) {
    variantPracticeGame_->SetButtonOptionMenuPos(variantPracticeGameUiView_->GetButtonOptionMenuPosition());
  }
  PracticeGameController::Open(view, std::move(onOpened));
}

// The practice game hears of the press before the menu opens, and hears of it even if there is no
// options controller.
void VariantPracticeGameController::OnOptionsRequested() {
  if (variantPracticeGame_) variantPracticeGame_->OnPressedInGameOptionMenu();
  PracticeGameController::OnOptionsRequested();
}

void VariantPracticeGameController::OnPressedShowSkipButton() {
  Logger::Debug("[VariantPracticeGameController]::OnPressedShowSkipButton");
}

void VariantPracticeGameController::OnPressedHideSkipButton() {
  Logger::Debug("[VariantPracticeGameController]::OnPressedHideSkipButton");
}

}  // namespace kavrik::game::controllers
