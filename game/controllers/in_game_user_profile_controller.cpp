/*
 * Drives the player card: it caches profiles, chooses which one the card shows and feeds its
 * profile, level and statistics panels from server answers. SetUserProfileId selects a cached
 * profile or requests it, and OnFetchUserProfile stores the answer and normally selects it through
 * the same method. When the view arrives, the selected profile is put on it. The selection is a
 * copy, so removing a player from the cache does not disturb it. Statistics of another player take
 * two answers in a row, the first being held until the local player's own arrive for comparison.
 * Server handlers stay registered until destruction, so they also run while no card is loaded.
 */
#include "game/controllers/in_game_user_profile_controller.h"

#include <algorithm>
#include <utility>

#include "app/reporting/logger.h"
#include "game/controllers/top_message.h"
#include "game/model/game_services.h"
#include "net/socket/game_service.h"

namespace kavrik::game::controllers {

using app::reporting::Logger;
using app::tracking::DirectoryPage;
using model::GameServices;
using model::GameUserProfile;
using net::socket::GameService;
namespace protocol = net::protocol;

InGameUserProfileController::InGameUserProfileController(app::controllers::IControllerListener* listener)
    : Controller(listener) {
  // The handlers are registered with a bare this and must match the list in the destructor one for
  // one; one left registered would be called on a destroyed object.
  GameService& service = GameService::Instance();
  service.RegisterForResponse(this, &InGameUserProfileController::OnFetchUserProfile);
  service.RegisterForResponse(this, &InGameUserProfileController::OnUserLevelInfo);
  service.RegisterForResponse(this, &InGameUserProfileController::OnLevelRewardIsTaken);
  service.RegisterForResponse(this, &InGameUserProfileController::OnUserGameStatistics);
  service.RegisterForResponse(this, &InGameUserProfileController::OnLevelUp);
  service.RegisterForResponse(this, &InGameUserProfileController::OnLeaveTable);
  service.RegisterForResponse(this, &InGameUserProfileController::OnLeaveTableToJoinSimilarOne);
  service.RegisterForResponse(this, &InGameUserProfileController::OnStandFromPosition);
  service.RegisterForResponse(this, &InGameUserProfileController::OnRoundEnd);
}

InGameUserProfileController::~InGameUserProfileController() {
  GameService& service = GameService::Instance();
  service.UnregisterForResponse(this, &InGameUserProfileController::OnFetchUserProfile);
  service.UnregisterForResponse(this, &InGameUserProfileController::OnUserLevelInfo);
  service.UnregisterForResponse(this, &InGameUserProfileController::OnLevelRewardIsTaken);
  service.UnregisterForResponse(this, &InGameUserProfileController::OnUserGameStatistics);
  service.UnregisterForResponse(this, &InGameUserProfileController::OnLevelUp);
  service.UnregisterForResponse(this, &InGameUserProfileController::OnLeaveTable);
  service.UnregisterForResponse(this, &InGameUserProfileController::OnLeaveTableToJoinSimilarOne);
  service.UnregisterForResponse(this, &InGameUserProfileController::OnStandFromPosition);
  service.UnregisterForResponse(this, &InGameUserProfileController::OnRoundEnd);
}

// Zero stands for an unknown local user. RemoveOtherPlayers and GetStatisticsResponse test for it
// before they use the id.
std::int64_t InGameUserProfileController::MyUserId() {
  const auto& userData = GameServices::Instance().userData;
  return userData != nullptr ? userData->UserId() : 0;
}

// The result points into cachedUserInfos_, so use it at once: adding, removing or clearing entries
// can leave it dangling. Null means the player is not cached.
const GameUserProfile* InGameUserProfileController::Cached(std::int64_t userId) const {
  const auto found = std::find_if(cachedUserInfos_.begin(), cachedUserInfos_.end(),
                                  [userId](const GameUserProfile& p) { return p.UserId == userId; });
  return found != cachedUserInfos_.end() ? &*found : nullptr;
}

// Statistics answers are matched to a player by name, so this lookup exists beside the one by id.
// The match is exact, and the first entry wins if two players share a name.
const GameUserProfile* InGameUserProfileController::CachedByName(const std::string& userName) const {
  const auto found = std::find_if(cachedUserInfos_.begin(), cachedUserInfos_.end(),
                                  [&userName](const GameUserProfile& p) { return p.UserName == userName; });
  return found != cachedUserInfos_.end() ? &*found : nullptr;
}

// The panels count only while the card they live in is loaded and alive.
tables::IInGameUserProfileUIView* InGameUserProfileController::ProfileView() const {
  return UiView() != nullptr ? inGameUserProfileView_ : nullptr;
}
tables::IInGameUserLevelUiView* InGameUserProfileController::LevelView() const {
  return UiView() != nullptr ? inGameUserLevelUiView_ : nullptr;
}
tables::IInGameStatisticsUiView* InGameUserProfileController::StatisticsView() const {
  return UiView() != nullptr ? inGameStatisticsUiView_ : nullptr;
}

void InGameUserProfileController::TrackView(DirectoryPage page) const {
  const auto& tracker = GameServices::Instance().eventTracker;
  if (tracker == nullptr) return;
  tracker->TriggerViewEvent(
      page, GameService::Instance().UserInGame() ? DirectoryPage::InGame : DirectoryPage::Lobby, true);
}

// ---- Opening ----

void InGameUserProfileController::SetUserProfileId(std::int64_t userId, std::function<void()> onComplete) {
  if (const GameUserProfile* cached = Cached(userId)) {
    // A copy is taken so that the card's buttons keep their player even after the cache entry is
    // removed or replaced.
    lastCachedUserProfile_ = *cached;
    if (onComplete) onComplete();
    return;
  }
  // On a miss the call just sends the request: onComplete is neither run nor kept. The answer
  // reaches OnFetchUserProfile, which fills the cache and may make the selection.
  protocol::FetchUserProfileRequest request;
  request.userId = userId;
  GameService::Instance().SendRequest(request);
}

// The card is shown first, then the profile set on it, whose slide reports the opening's end.
void InGameUserProfileController::LoadView() {
  app::views::UiViewFactory* factory = app::views::UiViewFactory::Instance();
  if (factory == nullptr) {
    Logger::Error("[InGameUserProfileController]::LoadView: there is no UiViewFactory");
    return;
  }
  // shared_from_this needs the controller to be owned by a shared_ptr already. The weak pointer
  // made from it lets the view arrive after the controller has died without keeping the controller
  // alive.
  std::weak_ptr<InGameUserProfileController> self =
      std::dynamic_pointer_cast<InGameUserProfileController>(shared_from_this());
  factory->Create<tables::IInGameUserProfileUIView>(
      app::views::UiViewOperation::CreateInGameUserProfileUiView,
      [self](tables::IInGameUserProfileUIView* view) {
        const std::shared_ptr<InGameUserProfileController> controller = self.lock();
        if (controller == nullptr) {
          // The view came too late and has no controller to belong to, so it is released here
          // instead of being left on screen.
          view->Release();
          return;
        }
        // The pointer is stored before OpenCachedProfile runs, because that method gets the view
        // through ProfileView, which needs both this pointer and a loaded UiView.
        controller->inGameUserProfileView_ = view;
        view->SetController(std::weak_ptr<app::controllers::IController>(controller));
        view->SetController(std::shared_ptr<IInGameUserProfileController>(controller));
        controller->OnViewCreated(*view);
        if (controller->ViewLoaded() && controller->lastCachedUserProfile_) controller->OpenCachedProfile();
      });
}

void InGameUserProfileController::OpenCachedProfile() {
  tables::IInGameUserProfileUIView* view = ProfileView();
  if (view == nullptr || !lastCachedUserProfile_) return;
  const auto& userData = GameServices::Instance().userData;
  // Worked out afresh for each opened profile. OnUserGameStatistics reads it later to choose
  // between plain and compared statistics. Without user data the profile counts as another
  // player's.
  isMyUser_ = userData != nullptr && userData->UserId() == lastCachedUserProfile_->UserId;
  view->SetUserProfile(*lastCachedUserProfile_);
  if (isMyUser_) {
    view->SetActivePlayerProfile();
  } else {
    view->SetOtherPlayerProfile();
  }
}

// The three panels live in one card, so their pointers are dropped together. OnClosed calls this
// directly as well, and a repeated call does no harm.
void InGameUserProfileController::OnViewUnloaded() {
  inGameUserProfileView_ = nullptr;
  inGameUserLevelUiView_ = nullptr;
  inGameStatisticsUiView_ = nullptr;
}

void InGameUserProfileController::OnClosed() {
  Controller::OnClosed();
  OnViewUnloaded();
}

void InGameUserProfileController::SetInGameUserProfileUIView(tables::IInGameUserProfileUIView* view) {
  inGameUserProfileView_ = view;
}

void InGameUserProfileController::SetInGameStatisticsUIView(tables::IInGameStatisticsUiView* view) {
  inGameStatisticsUiView_ = view;
  // Passing null simply forgets the panel. A real panel is also given the controller, so that its
  // buttons can call back.
  if (view != nullptr)
    view->SetController(std::dynamic_pointer_cast<IInGameUserProfileController>(shared_from_this()));
}

void InGameUserProfileController::SetInGameUserLevelUiView(tables::IInGameUserLevelUiView* view) {
  inGameUserLevelUiView_ = view;
  if (view != nullptr)
    view->SetController(std::dynamic_pointer_cast<IInGameUserProfileController>(shared_from_this()));
}

// Sets the same pointer as SetInGameStatisticsUIView but does not hand the controller to the
// panel.
void InGameUserProfileController::SetUserStatisticsUiView(tables::IInGameStatisticsUiView* view) {
  inGameStatisticsUiView_ = view;
}

void InGameUserProfileController::HideProfilePanel() {
  if (tables::IInGameUserProfileUIView* view = ProfileView()) view->Hide();
}

// ---- Buttons ----

void InGameUserProfileController::OnBuddiesButtonPressed() { TrackView(DirectoryPage::Buddies); }

void InGameUserProfileController::OnCustomizationsButtonPressed() {
  TrackView(DirectoryPage::Customizations);
}

void InGameUserProfileController::OnUserLevelButtonPressed() {
  if (tables::IInGameUserLevelUiView* level = LevelView()) {
    level->Show();
    // The last level answer fills the panel at once. If none has come yet, the panel opens
    // unfilled and OnUserLevelInfo fills it when the answer arrives; no request is sent from here.
    if (userLevelInfoResponse_ != nullptr) {
      level->SetUserLevelInfo(userLevelInfoResponse_);
      if (!userLevelInfoResponse_->IsCollectedAllRewards) level->ActiveClaimButton();
      level->ShowResponseHolder();
    }
  }
  TrackView(DirectoryPage::UserLevel);
}

void InGameUserProfileController::SendLevelRequest() {
  GameService::Instance().SendRequest(protocol::UserLevelInfoRequest{});
}

// Drops the selection along with the cache. Until another profile is selected, the statistics
// button logs an error and does nothing.
void InGameUserProfileController::ClearCachedProfiles() {
  cachedUserInfos_.clear();
  lastCachedUserProfile_.reset();
}

// ---- The profile cache ----

void InGameUserProfileController::OnFetchUserProfile(
    const std::shared_ptr<protocol::FetchUserProfileResponse>& response) {
  // A null response, a failed one, a missing profile and a missing user all end up as a null user,
  // which hides the card and leaves the cache as it was.
  const protocol::User* user = response != nullptr && response->Success() && response->UserProfile != nullptr
                                   ? response->UserProfile->User.get()
                                   : nullptr;
  if (user == nullptr) {
    Logger::Error("[InGameUserProfileController]::FetchUserProfile: User is null.");
    HideProfilePanel();
    return;
  }
  const std::int64_t key = user->Uid;
  const std::string name = user->Name.value_or(std::string());
  if (const GameUserProfile* cached = Cached(key)) {
    // An unchanged name means the player is already known, and the cached entry stays as it is. A
    // changed name replaces the entry: with id 7 cached as "Ann", an answer of 7 as "Anna" removes
    // the old entry and adds a new one, so an id appears once. Do not read cached after
    // RemoveUser, since it pointed at the removed entry.
    if (cached->UserName == name) return;
    RemoveUser(key);
  }
  GameUserProfile profile;
  profile.UserId = key;
  profile.UserName = name;
  profile.UserLevel = user->Level;
  profile.ProfileImageInfo = {user->FacebookId, user->AvatarName.value_or(std::string())};
  cachedUserInfos_.push_back(std::move(profile));
  // While the card shows a player, another player's profile arriving (a seat's prefetch) must not
  // re-point the profile the card's buttons act on.
  const bool showingAnother =
      ProfileView() != nullptr && lastCachedUserProfile_ && lastCachedUserProfile_->UserId != key;
  // The entry has just been added, so this call finds it in the cache and sends no second request;
  // calling it before push_back would ask the server again. Example: with the card on player 5, a
  // profile for 8 is cached but 5 stays selected; with no card loaded, 8 becomes the selection.
  if (!showingAnother) SetUserProfileId(key, {});
  // Loading the local player's own profile also requests the level data, so the level panel can
  // have it before its button is pressed.
  if (key == MyUserId()) SendLevelRequest();
}

void InGameUserProfileController::RemoveUser(std::int64_t userId) {
  std::erase_if(cachedUserInfos_, [userId](const GameUserProfile& p) { return p.UserId == userId; });
}

void InGameUserProfileController::RemoveOtherPlayers() {
  if (cachedUserInfos_.empty()) {
    Logger::Warn("[InGameUserProfileController]:: RemoveOtherPlayers :_cachedUserInfos List is empty! ");
    return;
  }
  const std::int64_t me = MyUserId();
  // Without this check the filter below would compare against 0 and remove the local player's
  // entry along with the others.
  if (me == 0) {
    Logger::Error("[InGameUserProfileController]:: RemoveOtherPlayers :myUserId do not have any Id ! ");
    return;
  }
  std::erase_if(cachedUserInfos_, [me](const GameUserProfile& p) { return p.UserId != me; });
}

void InGameUserProfileController::OnLeaveTable(
    const std::shared_ptr<protocol::LeaveTableResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Logger::Error("[InGameUserProfileController]:: leaveTableResponse is null or empty ");
    return;
  }
  // The local player's entry survives leaving, so his profile need not be fetched again at the
  // next table. The same holds for the move to a similar table below.
  RemoveOtherPlayers();
}

void InGameUserProfileController::OnLeaveTableToJoinSimilarOne(
    const std::shared_ptr<protocol::LeaveTableToJoinSimilarOneResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Logger::Error("[InGameUserProfileController]:: leaveTableToJoinSimilarOneResponse is null or empty ");
    return;
  }
  RemoveOtherPlayers();
}

void InGameUserProfileController::OnStandFromPosition(
    const std::shared_ptr<protocol::StandFromPositionResponse>& response) {
  if (response == nullptr || !response->Success() || response->GameUser == nullptr) {
    Logger::Error("[InGameUserProfileController]:: standFromPositionResponse is null or empty ");
    return;
  }
  const std::int64_t uid = response->GameUser->Uid;
  // When the local player stands up his entry stays cached; the removal below is for other
  // players.
  if (uid == MyUserId()) return;
  if (cachedUserInfos_.empty()) {
    Logger::Warn("[InGameUserProfileController]:: RemoveUser :_cachedUserInfos List is empty! ");
    return;
  }
  RemoveUser(uid);
  HideProfilePanel();
}

// ---- Level ----

void InGameUserProfileController::OnUserLevelInfo(
    const std::shared_ptr<protocol::UserLevelInfoResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Logger::Error("[InGameUserProfileController] :: UserLevelInfoResponse is null or empty {0}",
                  response != nullptr ? response->ErrorCode : -1);
    return;
  }
  // Stored before the panel is looked up, so an answer that arrives with no level panel loaded is
  // still there for OnUserLevelButtonPressed.
  userLevelInfoResponse_ = response;
  if (tables::IInGameUserLevelUiView* level = LevelView()) {
    level->SetUserLevelInfo(response);
    // The claim button is activated only while some reward is still uncollected.
    if (!response->IsCollectedAllRewards) level->ActiveClaimButton();
    level->ShowResponseHolder();
  }
}

void InGameUserProfileController::OnRoundEnd(const std::shared_ptr<protocol::RoundEndResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Logger::Error("[InGameUserProfileController]:: roundEndResponse is null or empty ");
    return;
  }
  // A finished round refreshes the stored level data, whether or not the card is open.
  SendLevelRequest();
}

void InGameUserProfileController::OnLevelUp(const std::shared_ptr<protocol::LevelUpResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Logger::Error("[InGameUserProfileController]:: levelUpResponse is null or empty ");
    return;
  }
  const std::int64_t me = MyUserId();
  // Searches directly instead of through Cached, which returns a const pointer, because the level
  // is written into the entry. If the local player is not cached yet there is nothing to update.
  auto mine = std::find_if(cachedUserInfos_.begin(), cachedUserInfos_.end(),
                           [me](const GameUserProfile& p) { return p.UserId == me; });
  if (mine == cachedUserInfos_.end()) return;
  mine->UserLevel = response->NewLevel;
  if (tables::IInGameUserProfileUIView* view = ProfileView()) view->SetUserProfile(*mine);
}

// Claims the first reward in the last level answer. When the server confirms, OnLevelRewardIsTaken
// requests the level data again, and the new list decides what the next claim takes. A missing or
// empty list sends nothing.
void InGameUserProfileController::SetUserNewLevel() {
  if (userLevelInfoResponse_ == nullptr || userLevelInfoResponse_->LevelRewards == nullptr ||
      userLevelInfoResponse_->LevelRewards->empty()) {
    Logger::Error(
        "[InGameUserProfile Controller]:: SetUserNewLevel : _userLevelInfoResponse.LevelRewards is empty. ");
    return;
  }
  const auto& first = userLevelInfoResponse_->LevelRewards->front();
  if (first == nullptr) {
    Logger::Error("[InGameUserProfileController]:: SetUserNewLevel : the first level reward is null.");
    return;
  }
  protocol::TakeRewardRequest request;
  request.Level = first->Level;
  GameService::Instance().SendRequest(request);
  // The message appears once the request is sent, without waiting for the server's confirmation.
  ShowLocalizedTopMessage(kLevelRewardTopPopupKey);
}

void InGameUserProfileController::OnLevelRewardIsTaken(
    const std::shared_ptr<protocol::LevelRewardIsTakenResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Logger::Error("[InGameUserProfileController]:: levelRewardIsTakenResponse is null or empty ");
    return;
  }
  // User data and the claim event are handled here only while this controller is active. The level
  // request below goes out in both cases, so the reward list is renewed even with the card closed.
  if (IsActive()) {
    const GameServices& services = GameServices::Instance();
    if (services.userData != nullptr) services.userData->UpdateUserData(response->User.get());
    if (services.eventTracker != nullptr)
      services.eventTracker->TriggerLevelRewardClaimEvent(DirectoryPage::Profile,
                                                          response->RewardPrint.get());
  }
  SendLevelRequest();
}

// ---- Statistics ----

void InGameUserProfileController::OnGameStatisticsButtonPressed() {
  if (!lastCachedUserProfile_) {
    Logger::Error(
        "[InGameUserProfileController]:: OnGameStatisticsButtonPressed _lastCachedUserProfile is null");
    return;
  }
  if (lastCachedUserProfile_->UserId == 0) {
    Logger::Error(
        "[InGameUserProfileController]:: OnGameStatisticsButtonPressed _lastCachedUserProfile user ID is "
        "empty . ");
    return;
  }
  tables::IInGameStatisticsUiView* statistics = StatisticsView();
  if (statistics == nullptr) {
    Logger::Error(
        "[InGameUserProfileController]:: OnGameStatisticsButtonPressed _inGameStatisticsUiView is null . ");
    return;
  }
  // A press while the panel is already showing is ignored, which avoids a second request and a
  // second view event.
  if (statistics->IsShowing()) return;
  statistics->ShowStatistics();
  protocol::GameStatisticsRequest request;
  // The request is for the selected player, who may be the local one. OnUserGameStatistics adds
  // the request for the local player's own figures when a comparison is needed.
  request.UserId = lastCachedUserProfile_->UserId;
  GameService::Instance().SendRequest(request);
  TrackView(DirectoryPage::GameStatistics);
}

void InGameUserProfileController::OnUserGameStatistics(
    const std::shared_ptr<protocol::UserGameStatisticsResponse>& response) {
  if (response == nullptr || !response->Success() || response->gameStatistics == nullptr) {
    Logger::Error("[InGameUserProfileController]:: userGameStatisticsResponse is null or empty ");
    return;
  }
  // Example with local player 5. Card on 8: the first answer belongs to 8, so it is held and the
  // statistics of 5 are requested; the second belongs to 5 and isMyUser_ is false, so both go to
  // the comparison. Card on 5: the first answer already matches, and the figures are shown alone.
  const GameUserProfile* owner = CachedByName(response->gameStatistics->UserName.value_or(std::string()));
  // A name missing from the cache gives 0, which for a known local user takes the other player's
  // path. GetStatisticsResponse then finds no cached entry for that name and leaves the panel
  // unfilled.
  const std::int64_t ownerId = owner != nullptr ? owner->UserId : 0;
  const std::int64_t me = MyUserId();
  if (ownerId == me) {
    if (isMyUser_) {
      // Drops figures held from an earlier look at another player, so that they cannot enter a
      // later comparison.
      lastUserGameStatistics_ = nullptr;
      GetStatisticsResponse(response->gameStatistics, nullptr);
    } else {
      // The held figures are taken out and used for a single comparison. If none were held, other
      // is null and the local player's statistics are shown alone.
      const auto other = std::move(lastUserGameStatistics_);
      lastUserGameStatistics_ = nullptr;
      GetStatisticsResponse(response->gameStatistics, other);
    }
    return;
  }
  lastUserGameStatistics_ = response->gameStatistics;
  protocol::GameStatisticsRequest request;
  request.UserId = me;
  GameService::Instance().SendRequest(request);
}

void InGameUserProfileController::GetStatisticsResponse(
    const protocol::Record<protocol::GameStatistics>& myStatistics,
    const protocol::Record<protocol::GameStatistics>& otherStatistics) {
  if (cachedUserInfos_.empty()) {
    Logger::Error(
        "[InGameUserProfileController]:: GetStatisticsResponse :_cachedUserInfos do not have any Id ! ");
    return;
  }
  const std::int64_t me = MyUserId();
  if (me == 0) {
    Logger::Error("[InGameUserProfileController]:: GetStatisticsResponse :myUserId do not have any Id ! ");
    return;
  }
  tables::IInGameStatisticsUiView* statistics = StatisticsView();
  if (statistics == nullptr) {
    Logger::Warn("[InGameUserProfileController]:: GetStatisticsResponse :_inGameStatisticsUiView is null ! ");
    return;
  }
  if (otherStatistics != nullptr) {
    const GameUserProfile* mine = Cached(me);
    const GameUserProfile* other = CachedByName(otherStatistics->UserName.value_or(std::string()));
    // The comparison takes both pictures from the cache. If the other player was removed between
    // the two answers, for example by standing up, the method ends here.
    if (mine == nullptr || other == nullptr) return;
    statistics->SetComparedStatistics(myStatistics, otherStatistics, mine->ProfileImageInfo,
                                      other->ProfileImageInfo);
  } else {
    statistics->SetUserStatistics(myStatistics);
  }
  // Comes last, once the panel has its figures; the early returns above skip it and leave the
  // panel without its response part shown.
  statistics->ShowResponseHolder();
}

}  // namespace kavrik::game::controllers
