/*
 * Runs the reward center from opening to claim. Loading the view registers the three answer
 * handlers and requests the state; that answer fills the screen and settles the composite opening.
 * A claim takes its amounts from the last stored state, sends the request and shows the popup
 * straight away. The claim's answer then either gives the popup its final balances and fetches the
 * state again, or closes the popup without a reward. Because answers can arrive after the screen
 * has gone, view access goes through ScreenView.
 */
#include "meta/reward_center/reward_center_controller.h"

#include <utility>

#include "app/audio/audio_manager.h"
#include "app/controllers/controller_services.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/views/ui_view_factory.h"
#include "core/logging/log.h"
#include "core/text/format.h"
#include "game/model/game_services.h"
#include "meta/controllers/meta_controller_factory.h"
#include "net/socket/game_service.h"
#include "services/notifications/local_notification_centers.h"

namespace kavrik::meta {

namespace {

using app::controllers::ControllerServices;
using app::tracking::DirectoryPage;
using app::tracking::VaultActionType;
using Log = core::Log<RewardCenterController>;
using net::socket::GameService;

// Without a localizer the term itself becomes the visible text, so a caller gets a string either
// way.
std::string Localized(const std::string& term) {
  const auto& localizer = ControllerServices::Instance().localizer;
  return localizer != nullptr ? localizer->Localized(term) : term;
}

// Translation comes first and the value is filled in afterwards, so the placeholder belongs in the
// translated text, not in the term.
std::string LocalizedFormat(const std::string& term, const std::string& value) {
  return core::Format(Localized(term), value);
}

// Null means "not a vault", and OpenRewardPopUp picks its branch by it. A vault type without a
// case here would open a popup with no amounts and send no request.
const char* VaultTitleTerm(RewardType type) {
  switch (type) {
    case RewardType::Bronze: return "rewardcenter_bronze";
    case RewardType::Silver: return "rewardcenter_silver";
    case RewardType::Gold: return "rewardcenter_gold";
    default: return nullptr;
  }
}

void UpdateUserData(const net::protocol::Record<net::protocol::User>& user) {
  if (const auto& userData = game::model::GameServices::Instance().userData)
    userData->UpdateUserData(user.get());
}

const std::shared_ptr<app::tracking::IEventTracker>& Tracker() {
  return ControllerServices::Instance().eventTracker;
}

}  // namespace

// ---- RewardPopUpController ----

void RewardPopUpController::SetRewardPopUpUiView(IRewardCenterPopUpUiView* view) {
  rewardCenterPopUpUiView_ = view;
  popUpLifetime_ = dynamic_cast<platform::Object*>(view);
}

IRewardCenterPopUpUiView* RewardPopUpController::PopUp() const {
  if (rewardCenterPopUpUiView_ == nullptr) return nullptr;
  // A popup that is an engine object goes with the screen; a plain one lives as its owner says.
  if (dynamic_cast<platform::Object*>(rewardCenterPopUpUiView_) != nullptr && popUpLifetime_.Get() == nullptr)
    return nullptr;
  return rewardCenterPopUpUiView_;
}

// The controller is handed straight to the popup and not kept, so the view has to be set first;
// without a popup the call has no effect.
void RewardPopUpController::SetRewardCenterController(std::weak_ptr<IRewardCenterController> controller) {
  if (IRewardCenterPopUpUiView* view = PopUp()) view->SetRewardCenterController(std::move(controller));
}

// A missing popup costs only an Error line. The claim request that OpenRewardPopUp sent beforehand
// is not taken back.
void RewardPopUpController::OpenRewardPopUiView(std::int64_t chips, std::int32_t tickets,
                                                const std::string& title) {
  IRewardCenterPopUpUiView* view = PopUp();
  if (view == nullptr) {
    core::Log<RewardPopUpController>::Error(
        "[RewardPopUpController]::OpenRewardPopUiView: there is no popup view");
    return;
  }
  view->Active();
  view->SetRewardTitleText(title);
  view->SetTicketRewardCount(tickets);
  view->SetChipsRewardCount(chips);
}

// ---- RewardCenterController ----

RewardCenterController::RewardCenterController(app::controllers::IControllerListener* listener)
    : CompositeController(listener),
      rewardCenterNotificationIdentifier_(
          std::make_unique<services::notifications::RewardCenterNotificationIdentifier>()) {}

// Covers a controller destroyed while its view is still loaded. After OnViewUnloaded the flag is
// already false and this does nothing.
RewardCenterController::~RewardCenterController() { Unregister(); }

// The flag keeps a second call from registering the handlers twice. Unregister has to name the
// same handlers, or one would stay registered for a controller that is gone.
void RewardCenterController::Register() {
  if (registered_) return;
  registered_ = true;
  auto& service = GameService::Instance();
  service.RegisterForResponse(this, &RewardCenterController::OnRewardCenterOutput);
  service.RegisterForResponse(this, &RewardCenterController::OnVaultRewardIsTaken);
  service.RegisterForResponse(this, &RewardCenterController::OnLevelRewardIsTaken);
}

void RewardCenterController::Unregister() {
  if (!registered_) return;
  registered_ = false;
  auto& service = GameService::Instance();
  service.UnregisterForResponse(this, &RewardCenterController::OnRewardCenterOutput);
  service.UnregisterForResponse(this, &RewardCenterController::OnVaultRewardIsTaken);
  service.UnregisterForResponse(this, &RewardCenterController::OnLevelRewardIsTaken);
}

void RewardCenterController::LoadView() {
  RequestView<IRewardCenterUiView>(app::views::UiViewOperation::CreateRewardCenterUiView,
                                   [this](IRewardCenterUiView& view) { OnRewardCenterCreated(view); });
}

void RewardCenterController::OnRewardCenterCreated(IRewardCenterUiView& view) {
  // Registered before FetchState below sends its request, so the answer finds its handler.
  Register();
  // The view has its controller already and waits at zero scale for the state.
  rewardCenterUiView_ = &view;
  rewardCenterPopUpUiView_ = view.GetRewardCenterPopUpUiView();
  rewardPopUpController_ = MetaControllerFactory::CreateRewardPopUpController();
  if (rewardPopUpController_ != nullptr) {
    rewardPopUpController_->SetRewardPopUpUiView(rewardCenterPopUpUiView_);
    // shared_from_this needs this controller to be owned by a shared_ptr already and throws
    // otherwise. The popup receives a weak pointer, which does not keep the controller alive.
    rewardPopUpController_->SetRewardCenterController(
        std::dynamic_pointer_cast<IRewardCenterController>(shared_from_this()));
  }
  FetchState();
}

// Only the handlers and the view pointers go. The last state answer stays stored until a newer
// successful one replaces it.
void RewardCenterController::OnViewUnloaded() {
  Unregister();
  rewardCenterUiView_ = nullptr;
  rewardCenterPopUpUiView_ = nullptr;
}

IRewardCenterUiView* RewardCenterController::ScreenView() const {
  // The framework forgets a view destroyed elsewhere; so does this.
  return rewardCenterUiView_ != nullptr && UiView() != nullptr ? rewardCenterUiView_ : nullptr;
}

// Called once the view exists and again after each accepted claim; either way the answer arrives
// in OnRewardCenterOutput.
void RewardCenterController::FetchState() {
  GameService::Instance().SendRequest(net::protocol::FetchRewardCenterInfoRequest{});
}

void RewardCenterController::SetReadyToOpen() { app::controllers::UiQueueManager::Instance().Enqueue(*this); }

void RewardCenterController::OnRewardCenterOutput(
    const std::shared_ptr<net::protocol::RewardCenterOutputResponse>& response) {
  // The log shows -1 when there is no answer at all, and the server's own code when it refused.
  if (response == nullptr || !response->Success()) {
    Log::Error("[RewardCenterController]::FetchRewardCenterOutputResponse is null or empty! {0}",
               response != nullptr ? response->ErrorCode : -1);
    // A failed refresh after a claim comes through here too. The stored state is left alone, so
    // OpenRewardPopUp goes on reading the last good answer.
    SetCompositeOpenedResult(false);
    return;
  }
  // Stored whether or not a screen is there, because claims read their amounts from it.
  rewardCenterOutputResponse_ = response;
  if (IRewardCenterUiView* view = ScreenView()) view->SetRewardCenter(*response, response->Chips);
  SetCompositeOpenedResult(true);
  // The opening has already been reported as successful, so a state without vaults still opens the
  // screen. With vaults, a Seen event goes out for each one on every successful answer, refreshes
  // included.
  if (response->Vaults == nullptr || response->Vaults->empty()) return;
  const auto& tracker = Tracker();
  for (const auto& vault : *response->Vaults) {
    const VaultItem item(vault.get());
    if (tracker != nullptr)
      tracker->TriggerVaultEvent(DirectoryPage::RewardCenter, VaultActionType::Seen, &item);
  }
}

// The amounts come from the stored state, not from the claim's answer. When that state lacks the
// asked reward, the method returns before any request or popup.
void RewardCenterController::OpenRewardPopUp(RewardType rewardType) {
  const auto& state = rewardCenterOutputResponse_;
  std::int64_t chips = 0;
  std::int32_t tickets = 0;
  std::string title;
  if (rewardType == RewardType::Level) {
    // Only the first level reward can be claimed. The tests run left to right, so front() is
    // reached only on a list that exists and has an entry.
    if (state == nullptr || state->LevelRewards == nullptr || state->LevelRewards->empty() ||
        state->LevelRewards->front() == nullptr) {
      Log::Error("[RewardCenterController]::OpenRewardPopUp: there is no level reward to claim");
      return;
    }
    const auto& reward = *state->LevelRewards->front();
    chips = reward.Chips;
    tickets = reward.Tickets;
    title = LocalizedFormat(kLevelTitleTerm, std::to_string(reward.Level));
    net::protocol::TakeRewardRequest request;
    request.Level = reward.Level;
    GameService::Instance().SendRequest(request);
  } else if (const char* vaultTerm = VaultTitleTerm(rewardType)) {
    // Bronze, Silver and Gold are the first, second and third vault of the list.
    const std::size_t index = static_cast<std::size_t>(rewardType) - 1;
    // The index must be below the size: with two vaults, indexes 0 and 1 pass, while the third
    // vault has index 2 and is turned away because 2 <= 2.
    if (state == nullptr || state->Vaults == nullptr || state->Vaults->size() <= index ||
        (*state->Vaults)[index] == nullptr) {
      Log::Error("[RewardCenterController]::OpenRewardPopUp: there is no {0} vault to open",
                 ToString(rewardType));
      return;
    }
    // The vault's tickets are not read here, so the popup shows 0 tickets for it.
    chips = (*state->Vaults)[index]->Chips;
    title = LocalizedFormat(kVaultTitleTerm, Localized(vaultTerm));
    net::protocol::VaultRewardIsTakenRequest request;
    request.VaultTypeId = static_cast<std::int64_t>(rewardType);
    GameService::Instance().SendRequest(request);
  } else {
    // Any other type claims nothing: no request is sent, and the popup opens with zero amounts and
    // an empty vault name in its title.
    title = LocalizedFormat(kVaultTitleTerm, "");
  }
  // By now the request is sent, so a missing popup controller hides the reward but does not stop
  // the claim.
  if (rewardPopUpController_ != nullptr) rewardPopUpController_->OpenRewardPopUiView(chips, tickets, title);
}

void RewardCenterController::OnLevelRewardIsTaken(
    const std::shared_ptr<net::protocol::LevelRewardIsTakenResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Log::Error("[RewardCenterController]::OnLevelRewardIsTakenResponse is null or empty! {0}",
               response != nullptr ? response->ErrorCode : -1);
    CloseRefusedRewardPopUp();
    return;
  }
  // Only the user data and the tracking depend on the screen being active. The popup's balances
  // and the refresh below are handled in either case.
  if (IsActive()) {
    UpdateUserData(response->User);
    if (const auto& tracker = Tracker()) {
      tracker->TriggerLevelRewardClaimEvent(DirectoryPage::RewardCenter, response->RewardPrint.get());
    }
  }
  ShowClaimedBalances(response->User);
  FetchState();
}

void RewardCenterController::OnVaultRewardIsTaken(
    const std::shared_ptr<net::protocol::VaultRewardIsTakenResponse>& response) {
  if (response == nullptr || !response->Success()) {
    Log::Error("[RewardCenterController]:: OnVaultRewardIsTaken is not success ! {0}",
               response != nullptr ? response->ErrorCode : -1);
    CloseRefusedRewardPopUp();
    return;
  }
  ScheduleVaultReminder(response->VaultTypeId, response->VaultDurationInHours);
  if (IsActive()) {
    UpdateUserData(response->User);
    const VaultItem item(response.get());
    if (const auto& tracker = Tracker()) {
      tracker->TriggerVaultEvent(DirectoryPage::RewardCenter, VaultActionType::Open, &item);
    }
  }
  // Comes before the refresh so that the popup has its end values from this answer, whatever the
  // next one brings.
  ShowClaimedBalances(response->User);
  FetchState();
}

void RewardCenterController::ScheduleVaultReminder(std::int64_t vaultTypeId, std::int32_t hours) {
  auto& reminders = *rewardCenterNotificationIdentifier_;
  switch (vaultTypeId) {
    case 0: reminders.ScheduleNotificationIfNeededForBronze(hours); break;
    case 1: reminders.ScheduleNotificationIfNeededForSilver(hours); break;
    case 2: reminders.ScheduleNotificationIfNeededForGold(hours); break;
    default: break;
  }
}

void RewardCenterController::ShowClaimedBalances(const net::protocol::Record<net::protocol::User>& user) {
  // The answer carries the balances after the claim: the popup's count ends on them without
  // waiting for the refresh.
  if (ScreenView() == nullptr || rewardCenterPopUpUiView_ == nullptr) return;
  if (user == nullptr) {
    Log::Warn(
        "[RewardCenterController]::ShowClaimedBalances: the answer has no user; the refresh shows the "
        "balances.");
    return;
  }
  rewardCenterPopUpUiView_->SetClaimedBalances(user->ChipsForTotal, user->Tickets);
}

// Both claim handlers end here for a refusal and for a null answer alike.
void RewardCenterController::CloseRefusedRewardPopUp() {
  // The popup showed the reward before the answer; a refusal must not count it into the balances.
  if (ScreenView() == nullptr || rewardCenterPopUpUiView_ == nullptr) return;
  rewardCenterPopUpUiView_->CloseWithoutReward();
}

void RewardCenterController::SetChips(std::int64_t chips) {
  IRewardCenterUiView* view = ScreenView();
  // Without a screen the stored amount keeps its old value too, so chips_ changes only together
  // with what is shown. SetTickets follows the same rule.
  if (view == nullptr) return;
  chips_ = chips;
  view->UpdateChips(chips);
}

void RewardCenterController::SetTickets(std::int64_t tickets) {
  IRewardCenterUiView* view = ScreenView();
  if (view == nullptr) return;
  tickets_ = tickets;
  view->UpdateTickets(tickets);
}

void RewardCenterController::Active() {
  // The music is requested even when no screen is left to bring back.
  if (IRewardCenterUiView* view = ScreenView()) view->Active();
  if (auto* audio = app::audio::AudioManager::ExistingInstance())
    audio->PlayMusic(app::audio::SoundType::LobbyBackground);
}

}  // namespace kavrik::meta
