/*
 * Runs the steps that follow a game login: one-time notices, the legal popup, a bounded wait for
 * experiments, the release of attribution data and the declaration of the game funnel to the
 * server. Each step ends through OnCommandCompleted, also when it has nothing to do or lacks a
 * service it needs. The steps share two pieces of state: the preferences, which remember the
 * notices already shown, and the funnel selector, which the experiment wait writes and the funnel
 * declaration reads and may reset. Popup handlers and timers hold their command strongly, while
 * the socket listener holds it weakly.
 */
#include "login/game/post_login_steps.h"

#include <fmt/format.h>

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/controllers/popups/legal_popup_controller.h"
#include "app/localization/localization.h"
#include "app/prefs/prefs.h"
#include "app/util/url_utils.h"
#include "core/logging/log.h"
#include "core/threading/task_util.h"
#include "core/util/time_util.h"
#include "core/util/weak_self.h"
#include "game/factories/game_funnels.h"
#include "login/legal/legal_service_provider.h"
#include "net/socket/game_service.h"

namespace kavrik::login {

namespace {

using app::controllers::BasicPopupController;
using app::controllers::ControllerFactory;
using app::localization::Localization;
using net::socket::GameService;

// Without preferences the answer is false, so a notice counts as not yet shown.
bool Flag(const char* key) {
  auto* prefs = app::prefs::Prefs::Instance();
  return prefs != nullptr && prefs->GetBool(key, false);
}

// Stored at once: the notice is shown once per installation, even when the game stops right after.
void SetFlag(const char* key) {
  auto* prefs = app::prefs::Prefs::Instance();
  if (prefs == nullptr) return;
  prefs->SetBool(key, true);
  prefs->Save();
}

// Reads the selector afresh on every call, so the value compared when the server answers is the
// choice of that moment, not the one sent.
game::factories::GameFunnelType SelectedFunnel() {
  return game::factories::GameFunnelSelector::Instance().GetGameFunnelType();
}

}  // namespace

// ---- TosMigrationCommand ----

bool TosMigrationCommand::InMigrationWindow(const core::LocalDateTime& localTime) {
  // The wall-clock reading of the local time, compared with wall-clock bounds.
  const core::DateTime wall = localTime.instant + localTime.offset;
  // The range is half-open: 29 January 00:00 is inside, 28 February 00:00 is outside. An instant
  // of 28 January 23:30 with an offset of one hour reads 29 January 00:30 and so already counts.
  return wall >= core::MakeDateTime(2024, 1, 29) && wall < core::MakeDateTime(2024, 2, 28);
}

void TosMigrationCommand::Execute() {
  if (IsCompleted()) return;
  if (!InMigrationWindow(core::ToLocalTime(core::TimeUtil::CurrentDateTime())) ||
      Flag(TosMigrationPopupShownKey)) {
    OnCommandCompleted();
    return;
  }
  auto* factory = ControllerFactory::Required("TosMigrationCommand", "Execute");
  // Completing here leaves the shown flag unset, so a later login inside the window can still show
  // the notice.
  if (factory == nullptr) {
    OnCommandCompleted();
    return;
  }
  auto popup = factory->CreateBasicPopupController();
  popup->SetTitle(Localization::Localized("tos_migration_popup_header"));
  popup->SetMessage(Localization::Localized("tos_migration_popup_body_line_1") + "\n" +
                    Localization::Localized("tos_migration_popup_body_line_2"));
  popup->SetButtonText(Localization::Localized("tos_migration_popup_link_text"));
  // Opening the link neither closes the popup nor completes the step; that is left to the closed
  // handler below.
  popup->SetOnActionSelected(
      [] { app::UrlUtils::OpenUrl(Localization::Localized("tos_migration_popup_link")); });
  // The popup stores this handler, so a strong pointer to the popup inside it would form a cycle.
  // The command is captured strongly instead, which keeps it alive until the handler is released.
  std::weak_ptr<BasicPopupController> weakPopup = popup;
  popup->SetOnClosed([weakPopup, self = core::WeakSelf(*this).lock()] {
    if (const auto open = weakPopup.lock()) open->Close();
    if (self && !self->IsCompleted()) self->OnCommandCompleted();
  });
  popup->Open([] { SetFlag(TosMigrationPopupShownKey); });
}

// ---- TosPpVerificationCommand ----

void TosPpVerificationCommand::Execute() {
  if (IsCompleted()) return;
  if (!LegalServiceProviderOnServer::Instance().ShouldShowLegalPopup()) {
    OnCommandCompleted();
    return;
  }
  auto* factory = ControllerFactory::Required("TosPpVerificationCommand", "Execute");
  if (factory == nullptr) {
    OnCommandCompleted();
    return;
  }
  // The sign answers must be delivered while the player decides.
  GameService::Instance().Resume();
  // The step stays open until the popup calls back; the completion test makes a repeated call
  // harmless.
  auto popup = factory->CreateLegalPopupController([self = core::WeakSelf(*this).lock()] {
    if (self && !self->IsCompleted()) self->OnCommandCompleted();
  });
  popup->Open();
}

// ---- AwaitVexpExperimentsCommand ----

AwaitVexpExperimentsCommand::AwaitVexpExperimentsCommand(const std::shared_ptr<const LoginServices>& services)
    : vexpManager_(services && services->ExperimentManager ? services->ExperimentManager() : nullptr) {}

void AwaitVexpExperimentsCommand::Execute() {
  if (IsCompleted()) return;
  // With no manager the selector keeps the funnel it already had.
  if (!vexpManager_) {
    OnCommandCompleted();
    return;
  }
  Poll(BudgetMilliseconds);
}

// Checks readiness, then waits one poll interval and calls itself with the budget reduced by that
// interval. For illustration, a budget of 250 with an interval of 100 is checked at 250, 150, 50
// and -50, and the last check finishes. The budget counts nominal delays, not measured time, so a
// late timer lengthens the real wait.
void AwaitVexpExperimentsCommand::Poll(int budget) {
  if (IsCompleted()) return;
  if (vexpManager_->ExperimentsReady() || budget < 1) {
    Finish();
    return;
  }
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)core::threading::TaskUtil::Delay(
      std::chrono::duration_cast<core::TimeSpan>(std::chrono::milliseconds(PollMilliseconds)))
      .ContinueWith([self = core::WeakSelf(*this).lock(), budget](const platform::Task<void>& task) {
        // A failed delay is marked as observed and polling goes on; the budget still shrinks, so
        // the chain ends either way.
        if (!task.IsCompletedSuccessfully()) task.MarkExceptionObserved();
        if (self) self->Poll(budget - PollMilliseconds);
      });
}

void AwaitVexpExperimentsCommand::Finish() {
  // Reached both when the experiments are ready and when the budget has run out; in the second
  // case the funnel is whatever the manager reports at that point. The selector is set before
  // completion because the funnel declaration later in the queue reads it.
  const auto funnel = vexpManager_->FtueFunnelExperiment().FunnelType();
  game::factories::GameFunnelSelector::Instance().SetGameFunnel(funnel);
  OnCommandCompleted();
}

// ---- PolicyUpdateNoticeCommand ----

void PolicyUpdateNoticeCommand::Execute() {
  if (IsCompleted()) return;
  const auto manager = services_->ExperimentManager ? services_->ExperimentManager() : nullptr;
  // The flag is tested first, so once the notice has been shown the experiment configuration is
  // not consulted.
  if (Flag(PolicyUpdateNoticeShowedKey) || !manager ||
      !manager->GameConfigExperiment().IsPolicyUpdateNoticeAvailable()) {
    OnCommandCompleted();
    return;
  }
  auto* factory = ControllerFactory::Required("PolicyUpdateNoticeCommand", "Execute");
  if (factory == nullptr) {
    OnCommandCompleted();
    return;
  }
  auto popup = factory->CreateBasicPopupController();
  popup->SetMessage(Localization::Localized("policy_update_notice_body"));
  popup->SetTitle(Localization::Localized("policy_update_notice_title"));
  popup->SetButtonText(Localization::Localized("policy_update_notice_button"));
  std::weak_ptr<BasicPopupController> weakPopup = popup;
  // Shared by the action and closed handlers. If closing the popup raises the closed handler in
  // turn, this runs again, and the completion test lets only the first run complete the step.
  const auto finish = [weakPopup, self = core::WeakSelf(*this).lock()] {
    if (const auto open = weakPopup.lock()) open->Close();
    if (self && !self->IsCompleted()) self->OnCommandCompleted();
  };
  popup->SetOnActionSelected([finish] {
    app::UrlUtils::OpenUrl(Localization::Localized("policy_update_notice_url"));
    finish();
  });
  popup->SetOnClosed(finish);
  popup->Open([] { SetFlag(PolicyUpdateNoticeShowedKey); });
}

// ---- RegionalAgeGateCommand ----

void RegionalAgeGateCommand::Execute() {
  if (!IsCompleted()) OnCommandCompleted();
}

// ---- UaDataTransmissionCommand ----

void UaDataTransmissionCommand::Execute() {
  if (IsCompleted()) return;
  // Two things can be empty here: the getter itself and the function it returns. Both cases end in
  // the log line below.
  const EnableUserAcquisition enable = services_->UserAcquisition ? services_->UserAcquisition() : nullptr;
  if (enable) {
    enable();
  } else {
    core::Log<UaDataTransmissionCommand>::Info(
        "[UaDataTransmissionCommand]::Execute: no user-acquisition tracker in this build; nothing to "
        "release");
  }
  OnCommandCompleted();
}

// ---- GameFunnelDeclareCommand ----

GameFunnelDeclareCommand::GameFunnelDeclareCommand(std::shared_ptr<const LoginServices> services,
                                                   bool isReconnectedToTable)
    : services_(std::move(services)), isReconnectedToTable_(isReconnectedToTable) {}

// A pending timer holds the command, so none is left to cancel here.
GameFunnelDeclareCommand::~GameFunnelDeclareCommand() {
  // StopWaiting clears the flag, so this unregisters only when the command goes while still
  // waiting.
  if (listening_)
    GameService::Instance().UnregisterForResponse<net::protocol::SetVariantResponse>(responseKey_);
}

void GameFunnelDeclareCommand::Execute() {
  // The listening test stops a second Execute from registering again and overwriting the key
  // needed to unregister the first listener.
  if (IsCompleted() || listening_) return;
  const auto funnel = SelectedFunnel();
  net::protocol::SetVariantRequest request;
  request.VariantGameFunnel = static_cast<std::int32_t>(funnel);
  auto& service = GameService::Instance();
  // In these two cases the variant is still sent, but the step completes without waiting for the
  // answer, so neither a refusal nor a mismatch is handled.
  if (isReconnectedToTable_ || funnel == game::factories::GameFunnelType::VariantC) {
    core::Log<GameFunnelDeclareCommand>::Info(
        "[GameFunnelDeclareCommand] OnCommandCompleted - reconnected or default (VariantC) variant");
    service.SendRequest(request);
    OnCommandCompleted();
    return;
  }
  // Weak, so that the registration alone does not keep the command alive; the pending timer does
  // that.
  const auto weak = core::WeakSelf(*this);
  responseKey_ = service.RegisterForResponse<net::protocol::SetVariantResponse>(
      [weak](const std::shared_ptr<net::protocol::SetVariantResponse>& response) {
        if (const auto self = weak.lock()) self->OnSetVariantResponse(response);
      });
  listening_ = true;
  timeoutCancellationToken_ = std::make_shared<platform::CancellationTokenSource>();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)core::threading::TaskUtil::Delay(
      std::chrono::duration_cast<core::TimeSpan>(std::chrono::seconds(TimeoutInSeconds)),
      timeoutCancellationToken_->Token())
      .ContinueWith([self = core::WeakSelf(*this).lock(),
                     source = timeoutCancellationToken_](const platform::Task<void>& task) {
        // A cancelled delay also arrives here, as an unsuccessful task, and must not be treated as
        // a timeout.
        if (!task.IsCompletedSuccessfully()) {
          task.MarkExceptionObserved();
          return;
        }
        // The delay may have elapsed just before the answer cancelled it, so the source and the
        // completion state are checked again before failing.
        if (source->IsCancellationRequested() || !self || self->IsCompleted()) return;
        self->OnFailed("Time Out");
      });
  // Sending comes last: the listener and the timeout are already in place, so even an immediate
  // answer finds a key to unregister and a timer to cancel.
  service.Resume();
  service.SendRequest(request);
}

// Ends both ways of waiting, the timer and the listener, whichever of them fired. A second call
// finds the flag cleared and does not unregister twice.
void GameFunnelDeclareCommand::StopWaiting() {
  if (timeoutCancellationToken_) timeoutCancellationToken_->Cancel();
  if (listening_) {
    listening_ = false;
    GameService::Instance().UnregisterForResponse<net::protocol::SetVariantResponse>(responseKey_);
  }
}

void GameFunnelDeclareCommand::OnSetVariantResponse(
    const std::shared_ptr<net::protocol::SetVariantResponse>& response) {
  // A null response is dropped without stopping the wait, so the timeout still settles the step.
  if (IsCompleted() || !response) return;
  const auto pin = Pin();
  if (response->Success()) {
    OnSuccess(response->VariantGameFunnel);
  } else {
    OnFailed("Variant Response Not Success");
  }
}

void GameFunnelDeclareCommand::OnSuccess(std::int32_t serverVariant) {
  StopWaiting();
  const auto client = static_cast<std::int32_t>(SelectedFunnel());
  // A mismatch is reported but not corrected: the selector keeps the client's funnel and the step
  // still succeeds. With server 2 and client 3 the report reads "Variant Diff => GameServer=2 -
  // Client=3".
  if (serverVariant != client) {
    const std::string diff = fmt::format("Variant Diff => GameServer={} - Client={}", serverVariant, client);
    if (services_->CrashReporter)
      services_->CrashReporter->Notify("Vexp Game Server Diff Variant Error", diff);
    core::Log<GameFunnelDeclareCommand>::Warn("[GameFunnelDeclareCommand]::OnSuccess: " + diff);
  }
  core::Log<GameFunnelDeclareCommand>::Info(
      fmt::format("[GameFunnelDeclareCommand]::OnSuccess: Variant={}", serverVariant));
  OnCommandCompleted();
}

void GameFunnelDeclareCommand::OnFailed(const std::string& reason) {
  StopWaiting();
  // Refusal and timeout both fall back to VariantC, set before completion so that whatever runs
  // next reads the default. No further request tells the server about the change.
  game::factories::GameFunnelSelector::Instance().SetGameFunnel(game::factories::GameFunnelType::VariantC);
  const std::string text = reason + " so set default (VariantC) variant.";
  if (services_->CrashReporter) services_->CrashReporter->Notify("Vexp Game Server Error", text);
  core::Log<GameFunnelDeclareCommand>::Error("[GameFunnelDeclareCommand]::OnFailed: " + text);
  OnCommandCompleted();
}

// ---- PostLoginStepsCommand ----

PostLoginStepsCommand::PostLoginStepsCommand(std::shared_ptr<const LoginServices> services,
                                             bool isReconnectedToTable) {
  Enqueue(std::make_shared<TosMigrationCommand>(services));
  Enqueue(std::make_shared<TosPpVerificationCommand>());
  // Unlike the policy notice, which asks for the experiment manager when it runs, this step
  // fetches it in its constructor, so the manager must exist when the queue is built.
  Enqueue(std::make_shared<AwaitVexpExperimentsCommand>(services));
  Enqueue(std::make_shared<PolicyUpdateNoticeCommand>(services));
  Enqueue(std::make_shared<RegionalAgeGateCommand>());
  // Placed after the legal popup, so attribution data is released only once that step has
  // completed.
  Enqueue(std::make_shared<UaDataTransmissionCommand>(services));
  // Must follow the experiment wait, which chooses the funnel declared here. The services pointer
  // is moved only in this last use, since the earlier steps still need it.
  Enqueue(std::make_shared<GameFunnelDeclareCommand>(std::move(services), isReconnectedToTable));
}

}  // namespace kavrik::login
