/*
 * Runs the lobby screen and the passage between it and the tables. Server answers, button presses
 * and deep links arrive here and become requests, sub-screens or a game that a factory builds
 * while a transition covers the screen. Two fields join leaving a table to entering the next:
 * lastLeaveTableReason_ says whether the player came back to the lobby, and
 * chainTransitionController_ is the cover left open on a move from table to table, which the next
 * join answer or its refusal has to take down. Callbacks that need the lobby later hold it weakly.
 */
#include "meta/lobby/lobby_controller.h"

#include <utility>

#include "app/audio/audio_manager.h"
#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/prefs/prefs.h"
#include "app/views/ui_view_factory.h"
#include "core/logging/log.h"
#include "core/util/weak_self.h"
#include "game/commands/command_executor.h"
#include "game/commands/queueable_action_command.h"
#include "game/commands/wait_commands.h"
#include "game/controllers/game_controller_factory.h"
#include "game/factories/game_funnels.h"
#include "game/model/card_view_pool_handlers.h"
#include "game/model/constants.h"
#include "game/model/gift.h"
#include "game/model/in_game_chat_controller.h"
#include "game/model/rule_checkers.h"
#include "net/protocol/codes.h"
#include "net/protocol/reward_messages.h"
#include "net/socket/game_service.h"
#include "platform/richtext/rich_text.h"
#include "services/deeplink/deep_linker.h"

namespace kavrik::meta {

namespace {

using app::controllers::Action;
using app::controllers::ControllerServices;
using app::controllers::NavigationType;
using app::tracking::DirectoryPage;
using game::model::LeaveTableReason;
using Log = core::Log<LobbyController>;
using net::socket::GameService;

constexpr int kNotEnoughChips = 1;
constexpr int kMaintenance = 5;
// Maintenance has a number of its own in the answer to joining a similar table: 7 there, 5 for
// quick play and joining, while 5 there reads TABLE_IS_DESTROYED.
constexpr int kSimilarMaintenance = 7;

// Divides the leave reasons in two: true reopens the lobby, false keeps the screen covered for a
// following table. CloseGame, OpenGameCommand and RecoverFromRefusedFollowUp must agree on this
// split, so a new reason that ends in the lobby belongs here.
bool ReturnsToLobby(LeaveTableReason reason) {
  return reason == LeaveTableReason::GameToLobby || reason == LeaveTableReason::TutorialToLobby;
}

// An unlisted code gives an empty name, and the caller then logs nothing. Code 7 is one of these;
// it is handled as maintenance.
std::string_view SimilarTableErrorName(int code) {
  switch (code) {
    case 1: return "INSUFFICIENT_CHIPS";
    case 2: return "TABLE_TYPE_NOT_FOUND";
    case 3: return "INVALID_GAME_OPTIONS";
    case 4: return "TABLE_IS_FULL";
    case 5: return "TABLE_IS_DESTROYED";
    case 6: return "CANNOT_LEFT_CURRENT_TABLE";
    default: return {};
  }
}

// Runs `command` behind the table commands already queued; with no executor, at once.
void Enqueue(std::function<void()> action) {
  auto command = std::make_shared<game::commands::QueueableActionCommand>(std::move(action));
  if (auto* executor = game::commands::CommandExecutor::Instance()) {
    executor->Enqueue(std::move(command));
    return;
  }
  command->Execute();
}

}  // namespace

// Construction takes two steps because a constructor cannot hand out shared ownership of its own
// object; Init gives out the back-links once Make has returned.
std::shared_ptr<LobbyController> LobbyController::Create(
    app::controllers::IControllerListener* listener, std::shared_ptr<login::ISettingsController> settings,
    const std::shared_ptr<login::IFreeSpinController>& freeSpin,
    const std::shared_ptr<login::IDailyBonusController>& dailyBonus,
    std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
    std::shared_ptr<app::controllers::InvitePopupController> invitePopup) {
  // The links are taken from `welcomeEvent` before the pointer is moved into Make below.
  LobbyLinks links = LobbyLinks::Of(freeSpin, dailyBonus, welcomeEvent);
  auto lobby = Make<LobbyController>(listener, std::move(settings), std::move(links), std::move(welcomeEvent),
                                     std::move(invitePopup));
  lobby->Init();
  return lobby;
}

LobbyController::LobbyController(app::controllers::IControllerListener* listener,
                                 std::shared_ptr<login::ISettingsController> settings, LobbyLinks links,
                                 std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
                                 std::shared_ptr<app::controllers::InvitePopupController> invitePopup)
    : Controller(listener), links_(std::move(links)) {
  auto& service = GameService::Instance();
  // Each registration here has its counterpart in the destructor; a handler added in one place
  // must be added in the other.
  service.RegisterForResponse(this, &LobbyController::OnQuickPlayResponse);
  service.RegisterForResponse(this, &LobbyController::OnJoinTableResponse);
  service.RegisterForResponse(this, &LobbyController::OnJackpotInformationOutputResponse);
  service.RegisterForResponse(this, &LobbyController::OnFetchUserProfileResponse);
  service.RegisterForResponse(this, &LobbyController::OnJoinSimilarTableResponse);
  settingsController_ = std::move(settings);
  const LobbyParts& parts = LobbyParts::Registered();
  selectTableController_ = parts.MakeSelectTable(listener);
  storeController_ = parts.MakeStore(listener);
  inGameUserProfileController_ =
      game::controllers::GameControllerFactory::CreateInGameUserProfileController();
  rewardCenterController_ = parts.MakeRewardCenter(listener);
  // Gives RecoverFromRefusedFollowUp and the join handlers a cover to look at from the start;
  // CloseGame replaces it on each move from table to table.
  chainTransitionController_ = MakeTileTransition();
  // The table selection shares the lobby's own store, which is why OnSubControllerClosed can find
  // storeScreen_ active after the selection has closed.
  selectTableController_->SetStoreController(storeController_);
  welcomeEventController_ = std::move(welcomeEvent);
  if (welcomeEventController_ != nullptr) welcomeEventController_->RegisterEventTimeOver(this);
  // The same objects seen as Controllers, as OpenSub needs them. A failed cast leaves null, which
  // OpenSub ignores.
  settingsScreen_ = dynamic_cast<Controller*>(settingsController_.get());
  rewardCenterScreen_ = dynamic_cast<Controller*>(rewardCenterController_.get());
  welcomeEventScreen_ = dynamic_cast<Controller*>(welcomeEventController_.get());
  storeScreen_ = dynamic_cast<Controller*>(storeController_.get());
  selectTableScreen_ = dynamic_cast<Controller*>(selectTableController_.get());
  invitePopupController_ = std::move(invitePopup);
  InitializePools();
  playNowAnimationRuleChecker_ = std::make_unique<game::model::PlayNowAnimationRuleChecker>();
  playNowWelcomeChallengeShowRuleChecker_ =
      std::make_unique<game::model::PlayNowWelcomeChallengeShowRuleChecker>();
  if (const auto& make = game::model::GameServices::Instance().makeOnDayOneNotificationIdentifier) {
    onDayOneNotificationIdentifier_ = make();
  }
}

LobbyController::~LobbyController() {
  // The run's one lobby never goes; a test's does, and must not leave callbacks behind.
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &LobbyController::OnQuickPlayResponse);
  service.UnregisterForResponse(this, &LobbyController::OnJoinTableResponse);
  service.UnregisterForResponse(this, &LobbyController::OnJackpotInformationOutputResponse);
  service.UnregisterForResponse(this, &LobbyController::OnFetchUserProfileResponse);
  service.UnregisterForResponse(this, &LobbyController::OnJoinSimilarTableResponse);
  if (welcomeEventController_ != nullptr) welcomeEventController_->UnRegisterEventTimeOver(this);
  if (playNowAnimationToken_ && links_.dailyBonus != nullptr) {
    links_.dailyBonus->OnClosedEvent().Unsubscribe(*playNowAnimationToken_);
  }
}

// The lobby's flights and the tables' chips, gifts and chat bubbles come from pools that live as
// long as the lobby; a pool whose handler start-up did not install is skipped.
void LobbyController::InitializePools() {
  auto fill = [this](auto* handler) {
    if (handler != nullptr) poolFillings_.push_back(handler->InitializePool());
  };
  fill(game::model::ChipViewPoolHandler::Instance());
  fill(game::model::CollectItemViewPoolHandler::Instance());
  fill(game::model::GiftViewPoolHandler::Instance());
  fill(game::model::ChatViewPoolHandler::Instance());
}

// The back-links that need this lobby shared.
void LobbyController::Init() {
  const std::shared_ptr<LobbyController> lobby = core::SharedSelf(*this);
  const std::weak_ptr<login::ILobbyController> self = lobby;
  if (links_.dailyBonus != nullptr) links_.dailyBonus->SetLobbyController(self);
  if (links_.freeSpin != nullptr) links_.freeSpin->SetLobbyController(self);
  if (invitePopupController_ != nullptr) {
    invitePopupController_->SetLobbyController(std::weak_ptr<app::controllers::IController>(lobby));
  }
}

// Level 30 of 50 gives 0 and level 50 of 50 gives 1. A `maxLevel` of 0 is replaced by 1 to avoid
// dividing by zero, and the result is then the level itself.
float LobbyController::LevelProgress(int level, int maxLevel) {
  // Whole-number division on purpose: the bar is empty below the top level and full at it.
  const int full = level / (maxLevel == 0 ? 1 : maxLevel);
  return static_cast<float>(full);
}

// ---- Opening ----

void LobbyController::LoadView() {
  app::views::UiViewFactory* factory = app::views::UiViewFactory::Instance();
  if (factory == nullptr) {
    Log::Error("[LobbyController]::LoadView: there is no UiViewFactory");
    return;
  }
  const auto weak = core::WeakSelf(*this);
  factory->Create<ILobbyView>(app::views::UiViewOperation::CreateLobbyView, [weak](ILobbyView* view) {
    const auto self = weak.lock();
    if (self == nullptr) {
      // The lobby went away while its view was being made, so no controller will take the view
      // over and it is released here.
      view->Release();
      return;
    }
    self->OnLobbyViewCreated(*view);
  });
}

void LobbyController::OnLobbyViewCreated(ILobbyView& view) {
  // Set before OnViewCreated, since what runs inside that call may already forward to the view.
  // OnViewUnloaded clears it again, and that is how the check below notices a lobby that closed
  // during its own opening.
  lobbyView_ = &view;
  view.SetController(weak_from_this());
  lobbyPromoViewController_.SetPromoView(&view);
  FetchMyProfile();
  SendRequest(net::protocol::WelcomeEventFetchUserRequest{});
  SendRequest(net::protocol::JackpotInformationOutputRequest{});
  OnViewCreated(view);
  if (lobbyView_ == nullptr) return;  // closed at once
  // Shows the last known profile at once, without waiting for the answer to FetchMyProfile. Before
  // the first answer user_ is null and the call does nothing.
  UpdateUserInfo(user_);
  if (welcomeEventController_ != nullptr)
    SetWelcomeEventShowStatus(welcomeEventController_->GetInfo().Status);
  ShouldShowInvite();
}

void LobbyController::ShouldShowInvite() {
  if (invitePopupController_ != nullptr && invitePopupController_->CanShowLobbyCard()) {
    Log::Info("[LobbyController]::ShouldShowInvite: Showed.");
    // The card's action holds the invite controller weakly, so a card left in the list does not
    // keep it alive.
    const std::weak_ptr<app::controllers::InvitePopupController> invite = invitePopupController_;
    AddPromo(PromoItemType::Invite, 1, [invite] {
      if (const auto controller = invite.lock()) controller->OnPressedInviteCardButtonOnLobby();
    });
    ActivePromoView();
    EnablePromoViewAutoScroll();
    return;
  }
  Log::Info("[LobbyController]::ShouldShowInvite: Not Show.");
}

// The order matters: whatever may want a popup, deep links included, gets its chance to enqueue
// first, and ReleasePopupQueue comes last so that the queue starts with those entries in place.
void LobbyController::OnViewLoaded() {
  GameService::Instance().SetUserInGame(false);
  // `true` marks a lobby load: an available spin only updates the button, while a countdown that
  // ran out at the table makes the controller ask the server and open the wheel.
  if (links_.freeSpin != nullptr) links_.freeSpin->UpdateState(true, false);
  if (playNowWelcomeChallengeShowRuleChecker_->GetStatus() == game::model::RuleStatus::Available &&
      links_.welcomeEvent != nullptr) {
    links_.welcomeEvent->SetReadyToOpen();
  }
  if (invitePopupController_ != nullptr) {
    invitePopupController_->SetInvitationPopupInfoAndEnqueueForOpen(
        invitePopupController_->GetInvitationPopUpInfo());
  }
  if (auto* audio = app::audio::AudioManager::ExistingInstance())
    audio->PlayMusic(app::audio::SoundType::LobbyBackground);
  const auto weak = core::WeakSelf(*this);
  deepLinkToken_ = services::deeplink::DeepLinker::Instance().OnDeepLinkReceived().Subscribe([weak] {
    if (const auto self = weak.lock()) self->OnDeepLinkReceived();
  });
  // The subscription above hears only later links; this check picks up one that was already
  // waiting when the lobby opened.
  CheckDeeplink();
  ReleasePopupQueue();
}

// A navigating link only marks its screen as ready to open, so the queue has to be released again
// to bring it up.
void LobbyController::OnDeepLinkReceived() {
  CheckDeeplink();
  ReleasePopupQueue();
}

void LobbyController::CheckDeeplink() {
  if (GameService::Instance().SlowConnection()) {
    // The link stays waiting: the next lobby opening or link checks again.
    Log::Warn("[LobbyController]::CheckDeeplink: Game Server disconnected.");
    return;
  }
  auto& linker = services::deeplink::DeepLinker::Instance();
  if (!linker.HasActiveDeepLink()) return;
  const auto weak = core::WeakSelf(*this);
  linker.ActiveDeepLink()->Consume([weak](const services::deeplink::DeepLinkAction& action) {
    if (const auto self = weak.lock()) self->OnDeepLinkConsumed(action);
  });
}

void LobbyController::OnDeepLinkConsumed(const services::deeplink::DeepLinkAction& action) {
  using services::deeplink::DeepLinkActionType;
  switch (action.Type) {
    case DeepLinkActionType::ShowPopup:
      // Both texts are needed; with either one empty no popup appears.
      if (!action.PopupTitle.empty() && !action.PopupMessage.empty()) {
        ShowDeepLinkPopup(action.PopupTitle, action.PopupMessage);
      }
      break;
    case DeepLinkActionType::Navigate: NavigateTo(action.NavigateDestination); break;
    case DeepLinkActionType::None: break;
  }
}

void LobbyController::ShowDeepLinkPopup(const std::string& title, const std::string& message) {
  auto* factory = app::controllers::ControllerFactory::Required("LobbyController", "ShowDeepLinkPopup");
  const auto popup = factory != nullptr ? factory->CreateBasicPopupController() : nullptr;
  if (popup == nullptr) return;
  // The texts come from outside the game: shown as written, never as markup.
  popup->SetTitle(platform::RichText::Escape(title));
  popup->SetMessage(platform::RichText::Escape(message));
  // The popup stores these callbacks itself, so a strong capture would form a cycle that keeps it
  // alive after closing.
  std::weak_ptr<app::controllers::BasicPopupController> weakPopup = popup;
  const auto close = [weakPopup] {
    if (const auto shown = weakPopup.lock()) shown->Close();
  };
  popup->SetOnClosed(close);
  popup->SetOnActionSelected(close);
  popup->Open();
  // Entered as a sub-screen, the popup reports its closing through OnSubControllerClosed.
  OnOpenedAsSub(*popup);
}

// Marks screens as ready to open and does not open them directly, so a link's destination takes
// its turn among the queued popups. The button handlers below open the same screens at once.
void LobbyController::NavigateTo(services::deeplink::DeepLinkNavigation destination) {
  using services::deeplink::DeepLinkNavigation;
  switch (destination) {
    case DeepLinkNavigation::Store:
      storeController_->SetReadyToOpen(DirectoryPage::Lobby, DirectoryPage::StoreButton,
                                       NavigationType::Chips, false);
      TrackLobbyView(DirectoryPage::Store);
      break;
    case DeepLinkNavigation::StoreFree:
      storeController_->SetReadyToOpen(DirectoryPage::Lobby, DirectoryPage::W2EButton, NavigationType::Free,
                                       true);
      TrackLobbyView(DirectoryPage::W2E);
      break;
    case DeepLinkNavigation::RewardCenter:
      rewardCenterController_->SetReadyToOpen();
      TrackLobbyView(DirectoryPage::RewardCenter);
      break;
    case DeepLinkNavigation::FreeSpin:
      if (links_.freeSpin != nullptr) links_.freeSpin->SetReadyToOpen();
      TrackLobbyView(DirectoryPage::FreeSpin);
      break;
    case DeepLinkNavigation::WelcomeChallenge:
      if (links_.welcomeEvent != nullptr) links_.welcomeEvent->SetReadyToOpen();
      break;
    case DeepLinkNavigation::DailyBonus:
    case DeepLinkNavigation::None: break;
  }
}

void LobbyController::ReleasePopupQueue() {
  auto& queue = app::controllers::UiQueueManager::Instance();
  const auto weak = core::WeakSelf(*this);
  // Added before ShowNext, so the action is in place even if the queue completes straight away. It
  // starts the play-now hint only after the popups are done.
  queue.AddQueueCompletedAction([weak] {
    if (const auto self = weak.lock()) self->ShouldPlayNowAnimation();
  });
  queue.SetParentController(shared_from_this());
  queue.ShowNext();
}

void LobbyController::OnViewUnloaded() {
  if (deepLinkToken_)
    services::deeplink::DeepLinker::Instance().OnDeepLinkReceived().Unsubscribe(*deepLinkToken_);
  deepLinkToken_.reset();
  // From here on the forwarding methods, the profile handler and OnSubControllerClosed see that
  // there is no lobby view and do nothing with it.
  lobbyView_ = nullptr;
  lobbyPromoViewController_.SetPromoView(nullptr);
}

void LobbyController::OnSubControllerClosed(Controller& subController) {
  Controller::OnSubControllerClosed(subController);
  // Purchases, rewards and bonuses change the chips on the server, and only the user data hears
  // of them; the profile answer is what the lobby shows them from, as at sign-in. Nothing while the
  // lobby itself goes (its screens close with it).
  if (lobbyView_ == nullptr || IsClosing() || gameController_ != nullptr) return;
  // A screen that opened the lobby's store (the table selection's BUY CHIPS) closed under it: the
  // store is the lobby's screen now, and the lobby shows again, and asks, only once it closes.
  if (storeScreen_ != nullptr && &subController != storeScreen_ && storeScreen_->IsActive()) {
    OpenSub(storeScreen_);
    return;
  }
  FetchMyProfile();
}

void LobbyController::OnClosed() {
  // A daily bonus that closes later must not start the hint for a lobby that is no longer shown.
  RemovePlayNowAnimationListener();
  if (invitePopupController_ != nullptr) invitePopupController_->SendRequestAndUpdateInfo();
  Controller::OnClosed();
}

void LobbyController::OnPaused(bool paused) {
  if (paused) {
    game::model::ScheduleDayOneNotificationOnPause(onDayOneNotificationIdentifier_.get());
    Controller::OnPaused(paused);
    return;
  }
  Controller::OnPaused(paused);
  // On return to the app the lobby music restarts only while the lobby is active, so resuming at a
  // table does not start it there.
  if (IsActive()) {
    if (auto* audio = app::audio::AudioManager::ExistingInstance()) {
      audio->PlayMusic(app::audio::SoundType::LobbyBackground);
    }
  }
}

// ---- The user ----

void LobbyController::FetchMyProfile() {
  net::protocol::FetchUserProfileRequest profile;
  profile.userId = game::model::GameServices::Instance().MyUserId();
  SendRequest(profile);
}

void LobbyController::UpdateUserInfo(const net::protocol::Record<net::protocol::User>& user) {
  // user_ is replaced only when the view could show the values; a call without an active view
  // leaves the earlier profile in place.
  if (user == nullptr || !IsActive() || lobbyView_ == nullptr) return;
  lobbyView_->SetChips(user->ChipsForTotal);
  lobbyView_->SetLevel(user->Level, LevelProgress(user->Level, user->MaxLevel));
  lobbyView_->SetPlayerProfileImage(user->FacebookId, user->AvatarName.value_or(std::string()));
  if (settingsController_ != nullptr)
    settingsController_->SetUserDisplayName(user->Name.value_or(std::string()));
  user_ = user;
  Log::Debug("[LobbyController]::UpdateUserInfo: Chips:={0} Level={1} MaxLevel={2}", user->ChipsForTotal,
             user->Level, user->MaxLevel);
}

void LobbyController::OnFetchUserProfileResponse(
    const std::shared_ptr<net::protocol::FetchUserProfileResponse>& response) {
  // An answer that finds no view is dropped; OnLobbyViewCreated asks again at the next opening.
  if (response == nullptr || !response->Success() || lobbyView_ == nullptr) return;
  if (response->UserProfile == nullptr || response->UserProfile->User == nullptr) return;
  const auto& user = response->UserProfile->User;
  // The in-game profile asks for other players through the same answer.
  if (user->Uid != game::model::GameServices::Instance().MyUserId()) return;
  auto* prefs = app::prefs::Prefs::Instance();
  // Without stored preferences the tutorial counts as not completed.
  const bool tutorialComplete =
      prefs != nullptr && prefs->GetBool(app::KavrikAppsFlyerService::kTutorialHasSeenLastPageKey, false);
  if (const auto& push = game::model::GameServices::Instance().pushNotifications) {
    push->SendUserTags(user->Level, user->ChipsForTotal, user->NumberOfGamesPlayed, tutorialComplete);
  }
  UpdateUserInfo(user);
  if (settingsController_ != nullptr)
    settingsController_->SetCurrentAccountPlayerSummary(user->ChipsForTotal, user->Level);
}

void LobbyController::OnJackpotInformationOutputResponse(
    const std::shared_ptr<net::protocol::JackpotInformationOutputResponse>& response) {
  if (response == nullptr) return;
  if (!response->Success()) {
    Log::Error("[LobbyController]:: jackpotInformationOutputResponse is null or empty ! {0}",
               response->ErrorCode);
    return;
  }
  game::model::Constants::SetJackpotResetTime(response->jackpotResetTime);
  game::model::Constants::SetNumberOfCheckedUsersToGiveJackpot(response->numberOfCheckedUsersToGiveJackpot);
}

// ---- Buttons ----

void LobbyController::TrackLobbyView(DirectoryPage placement) const {
  if (const auto& tracker = ControllerServices::Instance().eventTracker) {
    tracker->TriggerViewEvent(placement, DirectoryPage::Lobby, true);
  }
}

void LobbyController::OpenSub(Controller* asController) {
  if (asController != nullptr) OnOpenedAsSub(*asController);
}

void LobbyController::OnPlayNowButtonPressed() {
  // OnQuickPlayResponse takes this overlay down, for a success as well as for a refusal.
  ShowLoading();
  SendRequest(net::protocol::QuickPlayRequest{});
  TrackLobbyView(DirectoryPage::PlayNow);
}

void LobbyController::OnSettingsButtonPressed() {
  if (settingsController_ != nullptr) {
    settingsController_->Open(login::SettingsOpenFrom::Lobby, [] {});
    OpenSub(settingsScreen_);
  }
  TrackLobbyView(DirectoryPage::LobbySettings);
}

void LobbyController::OnJoinTable(int tableId, bool autoBuyIn, bool buyAtMax) {
  net::protocol::JoinTableRequest request;
  // The request counts from one higher than the caller: table 0 is sent as type 1.
  request.TableTypeId = tableId + 1;
  request.AutoBuyIn = autoBuyIn;
  request.BuyInAtMax = buyAtMax;
  SendRequest(request);
}

void LobbyController::OnProfileButtonPressed() {
  if (inGameUserProfileController_ != nullptr) {
    inGameUserProfileController_->SetUserProfileId(game::model::GameServices::Instance().MyUserId(), {});
    inGameUserProfileController_->Open();
  }
  TrackLobbyView(DirectoryPage::Profile);
}

void LobbyController::OnStoreButtonPressed() {
  storeController_->Open(DirectoryPage::Lobby, DirectoryPage::StoreButton, NavigationType::Chips, false, {});
  OpenSub(storeScreen_);
  TrackLobbyView(DirectoryPage::Store);
}

void LobbyController::OnFreeChipsButtonPressed() {
  storeController_->Open(DirectoryPage::Lobby, DirectoryPage::W2EButton, NavigationType::Free, true, {});
  OpenSub(storeScreen_);
  TrackLobbyView(DirectoryPage::W2E);
}

void LobbyController::OnFreeSpinButtonPressed() {
  // Starts the server request only; the wheel opens when the answer says a spin is available.
  if (links_.freeSpin != nullptr) links_.freeSpin->OnPressedFreeSpinButtonOnLobby(false);
  TrackLobbyView(DirectoryPage::FreeSpin);
}

void LobbyController::OnRewardsButtonPressed() {
  rewardCenterController_->CompositeOpen();
  OpenSub(rewardCenterScreen_);
  TrackLobbyView(DirectoryPage::RewardCenter);
}

void LobbyController::OnSelectTableButtonPressed() {
  selectTableController_->CompositeOpen();
  OpenSub(selectTableScreen_);
  TrackLobbyView(DirectoryPage::SelectTable);
}

void LobbyController::OnWelcomeEventButtonPressed() {
  OpenSub(welcomeEventScreen_);
  if (links_.welcomeEvent != nullptr) links_.welcomeEvent->OnWelcomeEventLobbyButtonPressed();
}

// ---- Animations forwarded to the view ----

void LobbyController::OnPlayProfileChipAnimation(std::int64_t newChipAmount, Action onCompleted) {
  // Without a view `onCompleted` is dropped and not run, here and in the two methods below, so no
  // caller may depend on hearing back.
  if (lobbyView_ != nullptr) lobbyView_->PlayProfileChipAnimation(newChipAmount, std::move(onCompleted));
}

void LobbyController::PlayProfileNewChipAnimation(std::int64_t additionalChipAmount, Action onCompleted) {
  if (lobbyView_ != nullptr)
    lobbyView_->PlayProfileNewChipAnimation(additionalChipAmount, std::move(onCompleted));
}

void LobbyController::PlayTicketAnimationToRewardCenter(Action onCompleted) {
  if (lobbyView_ != nullptr) lobbyView_->PlayTicketAnimationToRewardCenter(std::move(onCompleted));
}

void LobbyController::OnFreeSpinButtonAvailable() {
  if (lobbyView_ != nullptr) lobbyView_->OnFreeSpinButtonAvailable();
}

void LobbyController::OnFreeSpinButtonNotAvailable(const FreeSpinData& data) {
  if (lobbyView_ != nullptr) lobbyView_->OnFreeSpinButtonNotAvailable(data);
}

// ---- Promotion cards ----

void LobbyController::SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus status) {
  // Only Available adds the card; each other status removes it.
  if (status == app::controllers::WelcomeEventStatus::Available) {
    const auto weak = core::WeakSelf(*this);
    AddPromo(PromoItemType::WelcomeChallenge, 0, [weak] {
      if (const auto self = weak.lock()) self->OnWelcomeEventButtonPressed();
    });
    ActivePromoView();
    EnablePromoViewAutoScroll();
    return;
  }
  RemovePromo(PromoItemType::WelcomeChallenge);
}

void LobbyController::OnTimeOver() {
  // The event's end takes the same path as a status that reads not available, so the card
  // disappears from an open lobby.
  SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus::NotAvailable);
}

// ---- Play-now hint ----

void LobbyController::ShouldPlayNowAnimation() {
  if (playNowAnimationRuleChecker_->GetStatus() == game::model::RuleStatus::NotAvailable) return;
  const auto weak = core::WeakSelf(*this);
  auto show = [weak] {
    if (const auto self = weak.lock()) self->ShowPlayNowAnimation();
  };
  if (links_.dailyBonus != nullptr && links_.dailyBonus->IsShowing()) {
    // An earlier subscription has to go first, because overwriting its token would leave no means
    // to unsubscribe it.
    RemovePlayNowAnimationListener();
    playNowAnimationToken_ = links_.dailyBonus->OnClosedEvent().Subscribe(std::move(show));
    Log::Debug("[LobbyController]::AddPlayNowAnimationListener");
    return;
  }
  playNowWait_ = std::make_shared<game::commands::WaitForDurationCommand>(kPlayNowAnimationDelaySeconds,
                                                                          std::move(show));
  playNowWait_->Execute();
}

void LobbyController::ShowPlayNowAnimation() {
  if (lobbyView_ != nullptr) lobbyView_->ShowPlayNowAnimation();
  // Makes the hint play once per subscription: later closings of the daily bonus do not repeat it.
  // After the timed wait there is no token and this does nothing.
  RemovePlayNowAnimationListener();
}

void LobbyController::RemovePlayNowAnimationListener() {
  if (!playNowAnimationToken_) return;
  if (links_.dailyBonus != nullptr) links_.dailyBonus->OnClosedEvent().Unsubscribe(*playNowAnimationToken_);
  playNowAnimationToken_.reset();
  Log::Debug("[LobbyController]::RemovePlayNowAnimationListener");
}

// ---- Quick play and joining ----

void LobbyController::OpenStoreForChips(DirectoryPage page) {
  storeController_->Open(page, DirectoryPage::NotEnoughPopup, NavigationType::Chips, false, {});
  OpenSub(storeScreen_);
}

void LobbyController::OnQuickPlayResponse(const std::shared_ptr<net::protocol::QuickPlayResponse>& response) {
  if (response == nullptr) return;
  if (!response->Success()) {
    // Both conditions are needed. Code 5 with maintenance switched off shows no notice and goes
    // straight on to the recovery and the overlay below.
    if (response->ErrorCode == kMaintenance && maintenanceController_ != nullptr &&
        maintenanceController_->MaintenanceEnabled()) {
      maintenanceController_->OnPlayNowPressed();
    } else if (response->ErrorCode == kNotEnoughChips) {
      OpenStoreForChips(DirectoryPage::PlayNow);
    }
    // The refused request may have been the follow-up to a table just left, with the cover still
    // up; from the lobby itself this does nothing.
    RecoverFromRefusedFollowUp();
  }
  HideLoading();
}

void LobbyController::OnJoinTableResponse(const std::shared_ptr<net::protocol::JoinTableResponse>& response) {
  if (response == nullptr) return;
  if (response->Success()) {
    const auto weak = core::WeakSelf(*this);
    // The loading overlay stays up while the table is built. This callback runs from
    // OnGameControllerCreated once the game is wired; a failed build hides the overlay in
    // OnGameFactoryFailed instead.
    OpenGame(response->IsFirstTimeUser, [weak] {
      const auto self = weak.lock();
      if (self == nullptr) return;
      self->selectTableController_->CloseSelectTable();
      self->SendRequest(net::protocol::JackpotInformationOutputRequest{});
      self->HideLoading();
    });
    return;
  }
  Log::Error("[LobbyController]:: OnJoinTable response failed! {0}", response->ErrorCode);
  if (response->ErrorCode == kMaintenance && maintenanceController_ != nullptr &&
      maintenanceController_->MaintenanceEnabled()) {
    maintenanceController_->OnPlayNowPressed();
  } else if (response->ErrorCode == kNotEnoughChips) {
    OpenStoreForChips(DirectoryPage::Lobby);
  }
  RecoverFromRefusedFollowUp();
  HideLoading();
}

// On success the lobby is opened again behind the table commands already queued, and the chain
// cover is lifted from its opened callback. A refusal is logged by name, shown where there is
// something to show, reported, and then recovered from like a refused join.
void LobbyController::OnJoinSimilarTableResponse(
    const std::shared_ptr<net::protocol::JoinSimilarTableResponse>& response) {
  if (response == nullptr) return;
  if (response->Success()) {
    if (chainTransitionController_ == nullptr) {
      if (const auto& crash = ControllerServices::Instance().crashNotifier) {
        crash->Notify("JoinSimilarTable Leave Transition Error",
                      "SimilarLeaveTableTransitionController is null!");
      }
      return;
    }
    const auto weak = core::WeakSelf(*this);
    Enqueue([weak] {
      const auto self = weak.lock();
      if (self == nullptr) return;
      self->Open([weak] {
        const auto lobby = weak.lock();
        if (lobby == nullptr) return;
        // Runs once the lobby is open, so the cover lifts off a finished screen.
        lobby->HideLoading();
        if (lobby->chainTransitionController_ != nullptr) lobby->chainTransitionController_->Close();
        // Ends the chain: the next OpenGameCommand counts as coming from the lobby and makes its
        // own cover, without reusing the one just closed.
        lobby->lastLeaveTableReason_ = LeaveTableReason::GameToLobby;
      });
    });
    return;
  }
  const int code = response->ErrorCode;
  if (const std::string_view name = SimilarTableErrorName(code); !name.empty()) {
    Log::Error("[LobbyController]::OnJoinSimilarTableResponse: {0}", name);
  }
  // Here too few chips bring only a message, while quick play and joining open the store.
  if (code == kNotEnoughChips) {
    const auto& services = ControllerServices::Instance();
    if (services.topMessages != nullptr) {
      // Without a localizer the term itself is shown, untranslated.
      const std::string text = services.localizer != nullptr
                                   ? services.localizer->Localized(kInsufficientChipsTerm)
                                   : kInsufficientChipsTerm;
      services.topMessages->TriggerMessage(text, false);
    }
  } else if (code == kSimilarMaintenance && maintenanceController_ != nullptr &&
             maintenanceController_->MaintenanceEnabled()) {
    maintenanceController_->OnPlayNowPressed();
  }
  // Sent for each refusal, including the two codes handled above.
  if (const auto& crash = ControllerServices::Instance().crashNotifier) {
    crash->Notify("JoinSimilarTable Response Error", std::string(net::protocol::ToString(response->Code)));
  }
  RecoverFromRefusedFollowUp();
  HideLoading();
}

// Ends a move from table to table that the server refused. CloseGame has already closed the old
// game and left its cover open for a table that will not come, so without this the player would
// stay behind the cover.
void LobbyController::RecoverFromRefusedFollowUp() {
  // Only between two games: no table, the chain transition covering the screen.
  if (ReturnsToLobby(lastLeaveTableReason_) || gameController_ != nullptr) return;
  if (chainTransitionController_ == nullptr || !chainTransitionController_->IsActive()) return;
  Log::Warn("[LobbyController]::RecoverFromRefusedFollowUp: the next table was refused; back to the lobby.");
  // Left at a chain reason, this would make the next OpenGameCommand build under a cover that is
  // closed by then.
  lastLeaveTableReason_ = LeaveTableReason::GameToLobby;
  // Held by its own pointer, because the member may be replaced before Open calls back.
  const auto transition = chainTransitionController_;
  auto closeCover = [transition] { transition->Close(); };
  // An active lobby only needs the cover lifted; otherwise the lobby opens first and the cover
  // goes from its callback.
  if (IsActive()) {
    closeCover();
    return;
  }
  Open(std::move(closeCover));
}

// ---- Into a game ----

void LobbyController::OpenGame(bool firstTimeUser, Action onTransitionOpened) {
  SendRequest(net::protocol::WelcomeEventFetchUserRequest{});
  // Paired with the Resume in the table-built callback of OpenGameCommand and the one in
  // OnGameFactoryFailed. A new way out of this path needs a Resume of its own, or the game service
  // stays paused.
  GameService::Instance().Pause();
  const auto weak = core::WeakSelf(*this);
  Enqueue([weak, firstTimeUser, onTransitionOpened = std::move(onTransitionOpened)]() mutable {
    if (const auto self = weak.lock()) {
      self->OpenGameCommand(firstTimeUser, std::move(onTransitionOpened));
    }
  });
}

void LobbyController::OpenGameCommand(bool firstTimeUser, Action onTransitionOpened) {
  game::factories::GameFunnelFactory* funnel = game::factories::GameFunnelFactory::Instance();
  std::shared_ptr<game::factories::GameFactoryBase> factory;
  if (funnel != nullptr) factory = firstTimeUser ? funnel->GetPracticeGame() : funnel->GetGame();
  // Read once at the start: a build that fails inside create() sets the member to GameToLobby, and
  // the log at the end still names the reason this opening began with.
  const LeaveTableReason reason = lastLeaveTableReason_;
  const bool fromLobby = ReturnsToLobby(reason);
  // From the lobby a new image cover is made. Between tables the cover CloseGame left open is used
  // again, so the screen stays covered throughout.
  const auto transition = fromLobby ? MakeImageTransition() : chainTransitionController_;
  const auto weak = core::WeakSelf(*this);
  auto create = [weak, factory, transition, onTransitionOpened = std::move(onTransitionOpened)] {
    const auto self = weak.lock();
    if (self == nullptr) return;
    self->BuildNextTable(
        factory, transition,
        [transition, onTransitionOpened](LobbyController& lobby,
                                         const std::shared_ptr<game::model::IGameController>& controller) {
          // True when the build ran under the cover CloseGame stored. It is also true when both
          // pointers are null, which changes nothing but the log line, as there is no cover to
          // close.
          const bool chained = transition == lobby.chainTransitionController_;
          lobby.OnGameControllerCreated(controller, onTransitionOpened);
          if (chained) {
            if (transition != nullptr) transition->Close();
            lobby.Close();
          } else {
            // The lobby closes while the cover still hides it, and only then is the table
            // revealed.
            lobby.Close();
            if (transition != nullptr) transition->Close();
          }
          // Comes after OnGameControllerCreated, so the game has its store, profile and event
          // links before the service runs again.
          GameService::Instance().Resume();
          if (!chained) Log::Debug("[LobbyController]::OnOpenGameCommand");
        });
  };
  // A chained cover is already open, so the build starts at once, as it does when no transition
  // could be made.
  if (fromLobby && transition != nullptr) {
    transition->Open(std::move(create));
  } else {
    create();
  }
  Log::Debug("[LobbyController]::OnOpenGameCommand: LeaveTableReason={0}", game::model::ToString(reason));
}

// Builds a table and ends in one of two ways: `onBuilt` with the finished controller, or
// OnGameFactoryFailed, which lifts `transition` again. Both OpenGameCommand and the tutorial go
// through here, and what differs between them lies in `onBuilt`.
void LobbyController::BuildNextTable(
    const std::shared_ptr<game::factories::GameFactoryBase>& factory,
    const std::shared_ptr<app::controllers::ITransitionController>& transition, OnTableBuilt onBuilt) {
  if (factory == nullptr) {
    OnGameFactoryFailed(transition);
    return;
  }
  // Keeps hold of the factory while it builds; success and failure both let it go.
  pendingFactory_ = factory;
  const auto weak = core::WeakSelf(*this);
  // Set before the build starts, so a failure reported from within CreateGameController is heard
  // too.
  factory->SetOnFailed([weak, transition] {
    if (const auto lobby = weak.lock()) lobby->OnGameFactoryFailed(transition);
  });
  factory->CreateGameController(
      core::SharedSelf(*this),
      [weak, onBuilt = std::move(onBuilt)](const std::shared_ptr<game::model::IGameController>& controller) {
        const auto lobby = weak.lock();
        if (lobby == nullptr || controller == nullptr) return;
        lobby->pendingFactory_.reset();
        onBuilt(*lobby, controller);
      });
}

void LobbyController::OnGameControllerCreated(const std::shared_ptr<game::model::IGameController>& controller,
                                              const Action& onTransitionOpened) {
  // From here on the lobby counts the player as being at a table: OnSubControllerClosed stops
  // fetching the profile and RecoverFromRefusedFollowUp returns at once.
  gameController_ = controller;
  controller->SetStoreController(storeController_);
  controller->SetProfileController(inGameUserProfileController_);
  controller->SetWelcomeEventController(welcomeEventController_);
  if (welcomeEventController_ != nullptr) {
    // The event controller receives a raw pointer, so ForgetGameController has to unregister the
    // game before releasing it.
    welcomeEventController_->RegisterEventTimeOver(controller.get());
    welcomeEventController_->RegisterEventComplete(controller.get());
  }
  if (onTransitionOpened) onTransitionOpened();
}

// The common way back for a missing factory and a failed build. It undoes what the opening set up,
// the paused service, the overlay and the chain reason, and then lifts the cover over an open
// lobby.
void LobbyController::OnGameFactoryFailed(
    const std::shared_ptr<app::controllers::ITransitionController>& transition) {
  Log::Error("[LobbyController]::OnOpenGameCommand: the table could not be built; back to the lobby.");
  pendingFactory_.reset();
  lastLeaveTableReason_ = LeaveTableReason::GameToLobby;
  GameService::Instance().Resume();
  HideLoading();
  auto closeCover = [transition] {
    if (transition != nullptr) transition->Close();
  };
  // An opening that began in the lobby leaves it active until the table is built, so only the
  // cover has to go. On a chained move the lobby is closed and must open first.
  if (IsActive()) {
    closeCover();
    return;
  }
  Open(std::move(closeCover));
}

// Opens the tutorial without a join request, so neither the paused service nor the command queue
// of OpenGame is involved. The table is built once the tile transition is open.
void LobbyController::OnHowToPlayButtonPressed(Action onTransitionOpened) {
  ShowLoading();
  const auto transition = MakeTileTransition();
  const auto weak = core::WeakSelf(*this);
  auto opened = [weak, transition, onTransitionOpened = std::move(onTransitionOpened)] {
    const auto self = weak.lock();
    if (self == nullptr) return;
    // The transition covers the screen by now, so the overlay is no longer needed and a failed
    // build finds it already hidden.
    self->HideLoading();
    if (onTransitionOpened) onTransitionOpened();
    game::factories::GameFunnelFactory* funnel = game::factories::GameFunnelFactory::Instance();
    const auto factory = funnel != nullptr ? funnel->GetTutorial() : nullptr;
    self->BuildNextTable(factory, transition,
                         [transition](LobbyController& lobby,
                                      const std::shared_ptr<game::model::IGameController>& controller) {
                           // The tutorial game is stored directly and gets only a result listener;
                           // the store, profile and event links of OnGameControllerCreated are not
                           // set for it.
                           lobby.gameController_ = controller;
                           controller->SetGameResultListener(core::SharedSelf(lobby));
                           lobby.Close();
                           if (transition != nullptr) transition->Close();
                           Log::Debug("[LobbyController]::OnHowToPlayButtonPressed: Created Tutorial");
                         });
  };
  if (transition != nullptr) {
    transition->Open(std::move(opened));
  } else {
    opened();
  }
  TrackLobbyView(DirectoryPage::Tutorial);
}

// ---- Out of a game ----

void LobbyController::ExitGame(std::function<void()> onCompleted, LeaveTableReason leaveTableReason) {
  SendRequest(net::protocol::WelcomeEventFetchUserRequest{});
  // CloseGame takes the reason as an argument, because the member read by the next OpenGameCommand
  // is written only after it returns.
  CloseGame(leaveTableReason, std::move(onCompleted));
  lastLeaveTableReason_ = leaveTableReason;
  Log::Debug("[LobbyController]::CloseGame: LeaveTableReason={0}", game::model::ToString(leaveTableReason));
}

void LobbyController::ForgetGameController() {
  // Moved into a local first, so gameController_ is already null while the game closes, and the
  // local keeps the object alive until Close has returned.
  const auto game = std::move(gameController_);
  gameController_.reset();
  if (game == nullptr) return;
  if (welcomeEventController_ != nullptr) {
    welcomeEventController_->UnRegisterEventTimeOver(game.get());
    welcomeEventController_->UnRegisterEventComplete(game.get());
  }
  game->Close();
}

// Follows one of two sequences. Back to the lobby: the cover opens, the lobby opens, the game is
// forgotten, the cover closes, and `onCompleted` runs last. On to another table: the cover opens,
// the game is forgotten and `onCompleted` runs, with the cover left open for the next table.
void LobbyController::CloseGame(LeaveTableReason reason, std::function<void()> onCompleted) {
  if (inGameUserProfileController_ != nullptr) inGameUserProfileController_->ClearCachedProfiles();
  const auto weak = core::WeakSelf(*this);
  if (ReturnsToLobby(reason)) {
    const auto transition =
        reason == LeaveTableReason::GameToLobby ? MakeImageTransition() : MakeTileTransition();
    auto openLobby = [weak, transition, onCompleted = std::move(onCompleted)]() mutable {
      const auto self = weak.lock();
      if (self == nullptr) return;
      self->Open([weak, transition, onCompleted = std::move(onCompleted)]() mutable {
        const auto lobby = weak.lock();
        if (lobby == nullptr) return;
        // The old game is let go only when the lobby is open, both still hidden by the cover.
        lobby->ForgetGameController();
        if (transition == nullptr) {
          if (onCompleted) onCompleted();
          return;
        }
        // `onCompleted` waits for the cover to finish closing; without a cover it runs directly
        // after the game is forgotten.
        transition->Close([onCompleted = std::move(onCompleted)] {
          if (onCompleted) onCompleted();
        });
      });
    };
    if (transition != nullptr) {
      transition->Open(std::move(openLobby));
    } else {
      openLobby();
    }
    return;
  }
  const auto transition =
      reason == LeaveTableReason::NewSimilarTable ? MakeTileTransition() : MakeImageTransition();
  // Stored because this cover outlives the call: OpenGameCommand, OnJoinSimilarTableResponse and
  // RecoverFromRefusedFollowUp find it here and close it.
  chainTransitionController_ = transition;
  auto closeGame = [weak, onCompleted = std::move(onCompleted)] {
    const auto self = weak.lock();
    if (self == nullptr) return;
    self->ForgetGameController();
    if (onCompleted) onCompleted();
  };
  if (transition != nullptr) {
    transition->Open(std::move(closeGame));
  } else {
    closeGame();
  }
}

// ---- Services ----

void LobbyController::ShowLoading() const {
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay)
    overlay->Show(kLoadingTimeoutSeconds);
}

void LobbyController::HideLoading() const {
  if (const auto& overlay = ControllerServices::Instance().loadingOverlay) overlay->Hide();
}

void LobbyController::SendRequest(const net::protocol::GameRequest& request) const {
  GameService::Instance().SendRequest(request);
}

// Null when there is no controller factory. Callers take that as having no cover and run at once
// the step they would have run when it opened.
std::shared_ptr<app::controllers::ITransitionController> LobbyController::MakeTileTransition() const {
  auto* factory =
      app::controllers::ControllerFactory::Required("LobbyController", "CreateTileTransitionController");
  return factory != nullptr ? factory->CreateTileTransitionController() : nullptr;
}

std::shared_ptr<app::controllers::ITransitionController> LobbyController::MakeImageTransition() const {
  auto* factory =
      app::controllers::ControllerFactory::Required("LobbyController", "CreateImageTransitionController");
  return factory != nullptr ? factory->CreateImageTransitionController() : nullptr;
}

}  // namespace kavrik::meta
