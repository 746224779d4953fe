// LobbyController: the main screen after the sign-in and between games, and the one owner of the
// passage from the lobby into a table, a practice table or the tutorial and back.
//
// One instance for the run, made with Create (the sign-in's builder does so). It listens to the
// game server's quick-play, join-table, jackpot-information, profile and join-similar-table
// answers from its creation on. Opening asks for the lobby view; once it arrives the profile, the
// welcome challenge and the jackpot information are requested, the popup queue is released with
// the play-now hint as its completion, and the promotion cards are set.
//
// Passages: OpenGame pauses the game service and, behind the command queue, builds the table
// through the chosen game funnel under an image transition (from the lobby) or under the chain
// transition already up (between two games); the game service resumes once the table's
// controller exists, or once its build has failed (the lobby then opens again and the transition
// closes, one Error line). ExitGame covers the screen (image transition from a table, tile from
// the tutorial), opens the lobby and closes the game, or, for a table change, keeps the cover up
// as the chain transition. A refused follow-up between two games (quick play, join, join-similar)
// opens the lobby and closes the chain transition, so the screen is never left covered.
//
// Services: the game service (net), ControllerServices (loading overlay, top messages, crash
// notices, localizer, event tracker), GameServices (user id, day-one notification), the audio
// manager, the controller factory (transitions) and the game funnel. One left unset skips its
// step. The free spin, daily bonus and welcome challenge controllers are reached through their
// lobby links, found once by Create (LobbyLinks::Of, which names a missing one in the log); the
// steps of a missing link are not taken. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/controller.h"
#include "app/controllers/i_lobby_controllers.h"
#include "app/controllers/i_screen_controllers.h"
#include "app/controllers/notices/maintenance_controller.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "core/util/event.h"
#include "game/controllers/table_controllers.h"
#include "game/factories/game_factories.h"
#include "game/model/basic_game_controller.h"
#include "game/model/game_result_listener.h"
#include "game/model/game_services.h"
#include "login/controllers/lobby_contracts.h"
#include "meta/lobby/lobby_seams.h"
#include "meta/lobby/lobby_views.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/response_listener.h"
#include "platform/tasks/task.h"
#include "services/deeplink/deep_links.h"

namespace kavrik::game::commands {
class WaitForDurationCommand;
}

namespace kavrik::meta {

class LobbyController final : public net::socket::ResponseReceiver,
                              public app::controllers::Controller,
                              public login::ILobbyController,
                              public IPromoViewController,
                              public game::model::IGameResultListener,
                              public app::controllers::IWelcomeEventTimeOverListener {
 public:
  static constexpr int kLoadingTimeoutSeconds = 30;
  static constexpr float kPlayNowAnimationDelaySeconds = 0.1f;
  static constexpr const char* kInsufficientChipsTerm = "toppopup_insufficientchipsshort";

  static std::shared_ptr<LobbyController> Create(
      app::controllers::IControllerListener* listener, std::shared_ptr<login::ISettingsController> settings,
      const std::shared_ptr<login::IFreeSpinController>& freeSpin,
      const std::shared_ptr<login::IDailyBonusController>& dailyBonus,
      std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
      std::shared_ptr<app::controllers::InvitePopupController> invitePopup);

  // Use Create.
  LobbyController(app::controllers::IControllerListener* listener,
                  std::shared_ptr<login::ISettingsController> settings, LobbyLinks links,
                  std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEvent,
                  std::shared_ptr<app::controllers::InvitePopupController> invitePopup);
  ~LobbyController() override;

  // login::ILobbyController
  void OpenGame(bool firstTimeUser, app::controllers::Action onTransitionOpened) override;
  void OnHowToPlayButtonPressed(app::controllers::Action onTransitionOpened) override;
  void SetMaintenanceController(
      std::shared_ptr<app::controllers::IMaintenanceController> controller) override {
    maintenanceController_ = std::move(controller);
  }
  void SetLeaveTableReason(game::model::LeaveTableReason reason) override { lastLeaveTableReason_ = reason; }
  void SetChainTransition(std::shared_ptr<app::controllers::ITransitionController> transition) override {
    chainTransitionController_ = std::move(transition);
  }

  // The lobby's buttons.
  void OnPlayNowButtonPressed();
  void OnSettingsButtonPressed();
  void OnJoinTable(int tableId, bool autoBuyIn, bool buyAtMax);
  void OnProfileButtonPressed();
  void OnStoreButtonPressed();
  void OnSelectTableButtonPressed();
  void OnFreeChipsButtonPressed();
  void OnFreeSpinButtonPressed();
  void OnRewardsButtonPressed();
  void OnWelcomeEventButtonPressed();

  // Forwarded to the view while one is loaded; otherwise nothing happens (no callback either).
  void OnPlayProfileChipAnimation(std::int64_t newChipAmount, app::controllers::Action onCompleted);
  void PlayProfileNewChipAnimation(std::int64_t additionalChipAmount, app::controllers::Action onCompleted);
  void PlayTicketAnimationToRewardCenter(app::controllers::Action onCompleted);
  void OnFreeSpinButtonAvailable();
  void OnFreeSpinButtonNotAvailable(const FreeSpinData& data);

  // IPromoViewController
  void SetPromoView(IPromoView* promoView) override { lobbyPromoViewController_.SetPromoView(promoView); }
  void ActivePromoView() override { lobbyPromoViewController_.ActivePromoView(); }
  void DeActivePromoView() override { lobbyPromoViewController_.DeActivePromoView(); }
  void AddPromo(PromoItemType type, int index, Action onClick) override {
    lobbyPromoViewController_.AddPromo(type, index, std::move(onClick));
  }
  void RemovePromo(PromoItemType type) override { lobbyPromoViewController_.RemovePromo(type); }
  void EnablePromoViewAutoScroll() override { lobbyPromoViewController_.EnablePromoViewAutoScroll(); }
  void DisablePromoViewAutoScroll() override { lobbyPromoViewController_.DisablePromoViewAutoScroll(); }

  // IGameResultListener
  void ExitGame(std::function<void()> onCompleted, game::model::LeaveTableReason leaveTableReason) override;
  // IWelcomeEventTimeOverListener
  void OnTimeOver() override;

  void OnPaused(bool paused) override;

  // What tests and the sub-screens read.
  game::model::LeaveTableReason LastLeaveTableReason() const { return lastLeaveTableReason_; }
  const std::shared_ptr<game::model::IGameController>& GameController() const { return gameController_; }
  const std::shared_ptr<app::controllers::ITransitionController>& ChainTransition() const {
    return chainTransitionController_;
  }
  const std::shared_ptr<ISelectTableController>& SelectTableController() const {
    return selectTableController_;
  }
  const std::shared_ptr<app::controllers::IStoreController>& StoreController() const {
    return storeController_;
  }
  ILobbyView* LobbyView() const { return lobbyView_; }

  // Progress of the level bar: the whole quotient level / max level (a max of 0 counts as 1).
  static float LevelProgress(int level, int maxLevel);

 protected:
  void LoadView() override;
  void OnViewLoaded() override;
  void OnViewUnloaded() override;
  void OnClosed() override;
  // A screen the lobby showed over itself (the store however it was opened, the table selection,
  // the reward center, a bonus, settings) has closed: the lobby shows again, with the wallet and
  // level the server holds now (one profile request per close).
  void OnSubControllerClosed(app::controllers::Controller& subController) override;

 private:
  void Init();
  void InitializePools();
  void OnLobbyViewCreated(ILobbyView& view);
  void UpdateUserInfo(const net::protocol::Record<net::protocol::User>& user);
  // Asks the game server for the player's profile; its answer shows the chips and level.
  void FetchMyProfile();
  void SetWelcomeEventShowStatus(app::controllers::WelcomeEventStatus status);
  void ShouldShowInvite();
  void ReleasePopupQueue();
  void ShouldPlayNowAnimation();
  void ShowPlayNowAnimation();
  void RemovePlayNowAnimationListener();
  void TrackLobbyView(app::tracking::DirectoryPage placement) const;
  // Registers a sub-screen the lobby opened over itself (nothing for one that is no controller).
  void OpenSub(app::controllers::Controller* asController);

  void OnQuickPlayResponse(const std::shared_ptr<net::protocol::QuickPlayResponse>& response);
  void OnJoinTableResponse(const std::shared_ptr<net::protocol::JoinTableResponse>& response);
  void OnJackpotInformationOutputResponse(
      const std::shared_ptr<net::protocol::JackpotInformationOutputResponse>& response);
  void OnFetchUserProfileResponse(const std::shared_ptr<net::protocol::FetchUserProfileResponse>& response);
  void OnJoinSimilarTableResponse(const std::shared_ptr<net::protocol::JoinSimilarTableResponse>& response);

  // Deep links: acted on while the lobby is loaded and the game connection is not slow.
  void OnDeepLinkReceived();
  void CheckDeeplink();
  void OnDeepLinkConsumed(const services::deeplink::DeepLinkAction& action);
  void ShowDeepLinkPopup(const std::string& title, const std::string& message);
  void NavigateTo(services::deeplink::DeepLinkNavigation destination);

  void OpenGameCommand(bool firstTimeUser, app::controllers::Action onTransitionOpened);
  using OnTableBuilt = std::function<void(LobbyController& lobby,
                                          const std::shared_ptr<game::model::IGameController>& controller)>;
  // The one passage into a table, a practice table or the tutorial: the lobby keeps `factory` until
  // its controller arrives (`onBuilt`) or its build fails (OnGameFactoryFailed under `transition`);
  // no factory fails at once.
  void BuildNextTable(const std::shared_ptr<game::factories::GameFactoryBase>& factory,
                      const std::shared_ptr<app::controllers::ITransitionController>& transition,
                      OnTableBuilt onBuilt);
  void OnGameControllerCreated(const std::shared_ptr<game::model::IGameController>& controller,
                               const app::controllers::Action& onTransitionOpened);
  // A table build that failed: the lobby is back under the cover that was up, the cover closes.
  void OnGameFactoryFailed(const std::shared_ptr<app::controllers::ITransitionController>& transition);
  // A refused follow-up while the chain transition covers the screen: back to the lobby.
  void RecoverFromRefusedFollowUp();
  void CloseGame(game::model::LeaveTableReason reason, std::function<void()> onCompleted);
  void ForgetGameController();
  void OpenStoreForChips(app::tracking::DirectoryPage page);
  void ShowLoading() const;
  void HideLoading() const;
  void SendRequest(const net::protocol::GameRequest& request) const;
  std::shared_ptr<app::controllers::ITransitionController> MakeTileTransition() const;
  std::shared_ptr<app::controllers::ITransitionController> MakeImageTransition() const;

  ILobbyView* lobbyView_ = nullptr;
  std::shared_ptr<game::model::IGameController> gameController_;
  std::shared_ptr<login::ISettingsController> settingsController_;
  std::shared_ptr<ISelectTableController> selectTableController_;
  std::shared_ptr<app::controllers::IStoreController> storeController_;
  std::shared_ptr<game::controllers::IInGameUserProfileController> inGameUserProfileController_;
  std::shared_ptr<app::controllers::ITransitionController> chainTransitionController_;
  std::shared_ptr<IRewardCenterController> rewardCenterController_;
  game::model::LeaveTableReason lastLeaveTableReason_ = game::model::LeaveTableReason::GameToLobby;
  net::protocol::Record<net::protocol::User> user_;
  std::shared_ptr<app::controllers::IMaintenanceController> maintenanceController_;
  std::unique_ptr<game::model::IRuleChecker> playNowAnimationRuleChecker_;
  std::unique_ptr<game::model::IRuleChecker> playNowWelcomeChallengeShowRuleChecker_;
  std::shared_ptr<app::controllers::IWelcomeEventController> welcomeEventController_;
  const LobbyLinks links_;
  // The sub-screens as the controllers the lobby registers them as, found once; null for a
  // sub-screen that is no controller (a test's fake).
  app::controllers::Controller* settingsScreen_ = nullptr;
  app::controllers::Controller* rewardCenterScreen_ = nullptr;
  app::controllers::Controller* welcomeEventScreen_ = nullptr;
  app::controllers::Controller* storeScreen_ = nullptr;
  app::controllers::Controller* selectTableScreen_ = nullptr;
  std::shared_ptr<app::controllers::InvitePopupController> invitePopupController_;
  std::unique_ptr<game::model::IOnDayOneNotificationIdentifier> onDayOneNotificationIdentifier_;
  PromoViewController lobbyPromoViewController_;

  std::optional<core::SubscriptionToken> playNowAnimationToken_;
  std::optional<core::SubscriptionToken> deepLinkToken_;
  // The short wait before the hint, kept while it runs.
  std::shared_ptr<game::commands::WaitForDurationCommand> playNowWait_;
  std::vector<platform::Task<void>> poolFillings_;
  // The factory building the next table: kept until its controller arrives or its build fails.
  std::shared_ptr<game::factories::GameFactoryBase> pendingFactory_;
};

}  // namespace kavrik::meta
