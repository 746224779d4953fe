/*
 * Signs the player in to the game's servers as a chain of commands under one deadline. The web
 * step sends the device and account data and stores the user data and web token from the answer;
 * the game servers are then published, the socket step connects, and an authenticate request
 * carries the stored token. Stored data that already fits the current account lets the chain start
 * at the socket. A failed step, the deadline or the authenticate response ends the chain with one
 * result to the owner, and handlers check for completion before they carry the chain further.
 */
#include "login/game/login_command.h"

#include <utility>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/basic_popup_controller.h"
#include "app/localization/localization.h"
#include "app/reporting/build_info.h"
#include "app/util/kavrik_device_info.h"
#include "core/logging/log.h"
#include "core/text/string_util.h"
#include "core/threading/task_util.h"
#include "core/util/weak_self.h"
#include "login/legal/legal_service_provider.h"
#include "net/rest/web_service.h"
#include "net/socket/game_service.h"

namespace kavrik::login {

namespace {

using app::localization::Localization;
using net::socket::GameService;

constexpr const char* kErrorIcon = R"(<sprite="kavrik_sprite_assets" name="error_icon">)";

// std::stol stops at the first character that is not part of the number, so "412b" gives 412. Text
// that does not start with a number, or is out of range for long, throws and gives 0, so a request
// can still be built.
std::int32_t BuildNumberValue() {
  const std::string& text = app::reporting::BuildInfo::BuildNumber();
  try {
    return static_cast<std::int32_t>(std::stol(text));
  } catch (const std::exception&) {
    return 0;
  }
}

// The game's device type of this device ("android", "iphone", "ipad", "web"; "" for others).
std::string DeviceTypeText(const std::shared_ptr<app::util::KavrikDeviceInfo>& device) {
  if (!device) return std::string();
  return std::string(app::util::DeviceTypeExtensions::StrValue(device->DeviceType()));
}

std::string DeviceId(core::DeviceInfoBase* device) {
  return device ? device->DeviceUniqueIdentifier().value_or(std::string()) : std::string();
}

// The mapping from auth type to Snid belongs to UserInfo, so a temporary record with only that
// field set is made to reuse it.
net::rest::Snid SnidOf(const std::optional<std::string>& authType) {
  net::rest::UserInfo user;
  user.auth_type = authType;
  return user.Snid();
}

}  // namespace

// ---- ConnectWebServerCommand ----

ConnectWebServerCommand::ConnectWebServerCommand(std::shared_ptr<const LoginServices> services)
    : services_(std::move(services)) {}

// Works from `services` alone and sends what is known: an unset lookup, a missing account or a
// missing token becomes an empty text and does not stop the login.
std::shared_ptr<net::rest::WebLoginRequest> ConnectWebServerCommand::BuildRequest(
    const LoginServices& services) {
  auto request = std::make_shared<net::rest::WebLoginRequest>();
  const std::optional<AccountDetails> account = services.Account ? services.Account() : std::nullopt;
  const std::string deviceId = DeviceId(services.Device.get());
  request->SetDeviceId(deviceId);
  // Computed from the same text that is sent as the device id, so the two fields always match.
  request->SetHash(services.LoginHash.Hash(deviceId));
  request->SetDeviceType(DeviceTypeText(services.Device));
  request->SetBuildNumber(BuildNumberValue());
  request->SetPlayerId(account && account->GameAccount() ? account->GameAccount()->PlayerId.ToString()
                                                         : std::string());
  request->SetVisToken(account && account->VisToken() ? account->VisToken()->Token.value_or(std::string())
                                                      : std::string());
  request->SetAuthType(services.AuthMethods ? services.AuthMethods() : std::string());
  request->SetPlayerName(account && account->UserAccount()
                             ? account->UserAccount()->Name.value_or(std::string())
                             : std::string());
  request->SetOneSignalPlayerId(services.PushUserId ? services.PushUserId() : std::string());
  return request;
}

void ConnectWebServerCommand::Execute() {
  if (IsCompleted()) return;
  auto request = BuildRequest(*services_);
  // Held by its own request: the answer is handled even when no one keeps the command any more.
  auto self = core::WeakSelf(*this).lock();
  net::rest::WebService::Instance().SendRequest<net::rest::WebLoginResponse>(
      std::move(request), [self](const std::shared_ptr<net::rest::WebLoginResponse>& response) {
        if (self) self->OnWebLoginResponse(response);
      });
}

// Stores first and raises last: LoginCommand's handler reads the game servers back from UserData
// and goes on to the socket, so the user data must be in place before the event. Either outcome
// then completes this command.
void ConnectWebServerCommand::OnWebLoginResponse(
    const std::shared_ptr<net::rest::WebLoginResponse>& response) {
  if (IsCompleted() || !response) return;
  const auto pin = Pin();
  // Runs before the success check, so the legal data of a refused login is taken over as well.
  LegalServiceProviderOnServer::Instance().Set(*response);
  if (response->Success()) {
    game::model::UserData data = game::model::UserData::FromWebLogin(*response);
    // An answer without a server list does not fail the login: it is logged and an empty list is
    // stored in its place.
    if (!response->servers) {
      core::Log<ConnectWebServerCommand>::Error("[ConnectWebServerCommand]::GameServers are null.");
      data.GameServers = std::make_shared<const std::vector<net::rest::GameServer>>();
    }
    data.Snid = SnidOf(response->user.auth_type);
    if (services_->UserData) services_->UserData->SetUserData(data);
    net::rest::WebService::Instance().SetWebToken(response->web_token);
    // Each optional part is copied into its own shared object, so listeners can keep the info
    // after the response is gone. A part the answer lacks is left at its default.
    LoginInfo info;
    if (response->free_spin_info)
      info.FreeSpinInfo = std::make_shared<const net::rest::FreeSpinInfo>(*response->free_spin_info);
    if (response->daily_bonus_info)
      info.DailyBonusInfo = std::make_shared<const net::rest::DailyBonusInfo>(*response->daily_bonus_info);
    if (response->invitation_popup_info)
      info.InvitationPopupInfo =
          std::make_shared<const net::rest::InvitationPopupInfo>(*response->invitation_popup_info);
    onConnectedWebServer_.Raise(info);
  } else {
    onConnectionWebServerFailed_.Raise(response->Error());
  }
  OnCommandCompleted();
}

// ---- ConnectSocketCommand ----

ConnectSocketCommand::~ConnectSocketCommand() { Unsubscribe(); }

// A token of 0 means "not subscribed", so this can run from a handler and again from the
// destructor without removing anything twice.
void ConnectSocketCommand::Unsubscribe() {
  auto& service = GameService::Instance();
  if (connectedToken_ != 0) service.OnConnected().Unsubscribe(connectedToken_);
  if (failedToken_ != 0) service.OnConnectionFailed().Unsubscribe(failedToken_);
  connectedToken_ = 0;
  failedToken_ = 0;
}

void ConnectSocketCommand::Execute() {
  // A non-zero token means a connect is already under way; a second Execute would overwrite the
  // tokens and lose the first subscriptions.
  if (IsCompleted() || connectedToken_ != 0) return;
  auto& service = GameService::Instance();
  const auto weak = core::WeakSelf(*this);
  connectedToken_ = service.OnConnected().Subscribe([weak] {
    const auto self = weak.lock();
    if (!self || self->IsCompleted()) return;
    // Both subscriptions go before the event is raised: the service is shared and may report again
    // on a later connect, and this command must answer only once.
    self->Unsubscribe();
    self->onConnectedSocket_.Raise();
    self->OnCommandCompleted();
  });
  failedToken_ = service.OnConnectionFailed().Subscribe([weak] {
    const auto self = weak.lock();
    if (!self || self->IsCompleted()) return;
    self->Unsubscribe();
    self->onConnectionFailed_.Raise();
    self->OnCommandCompleted();
  });
  // Comes last, so an outcome reported from inside Connect already finds both handlers.
  service.Connect();
}

// ---- LoginCommand ----

LoginCommand::LoginCommand(std::shared_ptr<const LoginServices> services, OnResulted onResulted,
                           OnLoginProgressed onLoginProgressed)
    : services_(std::move(services)),
      onResulted_(std::move(onResulted)),
      onLoginProgressed_(std::move(onLoginProgressed)) {}

// The deadline's continuation holds this command weakly, so a pending deadline needs no cancelling
// here (cancelling completes the delay through the dispatcher, which may be gone at exit).
LoginCommand::~LoginCommand() {
  webOutcome_.Unsubscribe();
  socketOutcome_.Unsubscribe();
  StopListeningForAuthenticate();
}

// There is no default case, so compilers that check enum switches can point out a new step without
// a name. A value off the list falls through and is given as its number.
std::string LoginCommand::ProgressName(int value) {
  switch (static_cast<LoginProgress>(value)) {
    case LoginProgress::ConnectingWebServer: return "ConnectingWebServer";
    case LoginProgress::WebServerLogin: return "WebServerLogin";
    case LoginProgress::ConnectingSocket: return "ConnectingSocket";
    case LoginProgress::ConnectedSocket: return "ConnectedSocket";
    case LoginProgress::GameServerLogin: return "GameServerLogin";
    case LoginProgress::Unknown: return "Unknown";
  }
  return std::to_string(value);
}

// A code that is not listed is reported as its number and not as "Unknown", so the logs and the
// crash report still show what the server sent.
std::string LoginCommand::AuthErrorName(std::int32_t code) {
  switch (static_cast<AuthErrorCodes>(code)) {
    case AuthErrorCodes::InvalidToken: return "InvalidToken";
    case AuthErrorCodes::TokenExpired: return "TokenExpired";
    case AuthErrorCodes::UserNotFound: return "UserNotFound";
    case AuthErrorCodes::WaitingLegal: return "WaitingLegal";
    case AuthErrorCodes::TooManyTry: return "TooManyTry";
    case AuthErrorCodes::GdprDeletedUser: return "GdprDeletedUser";
    case AuthErrorCodes::BannedIP: return "BannedIP";
    case AuthErrorCodes::InMaintenance: return "InMaintenance";
    case AuthErrorCodes::ForceUpdate: return "ForceUpdate";
    case AuthErrorCodes::Unknown: return "Unknown";
  }
  return std::to_string(code);
}

std::shared_ptr<ISumoLogicTracker> LoginCommand::Funnel() const {
  return services_->Funnel ? services_->Funnel() : nullptr;
}

// The step is kept as well as reported, because the timeout's error text names the last one set.
void LoginCommand::SetLoginProgress(int value) {
  loginProgressValue_ = value;
  if (onLoginProgressed_) onLoginProgressed_(value);
}

// The callback is dropped and the value written directly, so the owner does not see the progress
// jump back to 0.
void LoginCommand::ResetLoginProgress() {
  onLoginProgressed_ = nullptr;
  loginProgressValue_ = 0;
}

// Stored data counts only if it belongs to the account signed in now and its token is not blank.
// With a stored Vid of 7 and a token, player 7 skips the web login and player 8 does not. Without
// an account, a game account or UserData the web login is always made.
bool LoginCommand::ShouldSkipWebLogin() const {
  const std::optional<AccountDetails> account = services_->Account ? services_->Account() : std::nullopt;
  if (!account || !account->GameAccount() || !services_->UserData) return false;
  const game::model::UserData cached = services_->UserData->UserData();
  return cached.Vid == account->GameAccount()->PlayerId.Value() &&
         !core::StringUtil::IsNullOrWhiteSpace(cached.Token);
}

void LoginCommand::Execute() {
  // The token source doubles as the "already started" mark: CancelTimeout cancels it but leaves it
  // set, so a second Execute does nothing.
  if (IsCompleted() || timeoutCancellationToken_) return;
  timeoutCancellationToken_ = std::make_shared<platform::CancellationTokenSource>();
  const auto weak = core::WeakSelf(*this);
  const auto token = timeoutCancellationToken_->Token();
  // Nothing waits for this continuation: it handles the outcome itself.
  (void)core::threading::TaskUtil::Delay(
      std::chrono::duration_cast<core::TimeSpan>(TimeoutConstants::LoginCommandTimeout), token)
      // The source is held weakly: it holds the delay's registration, and a strong hold here closed a
      // cycle that a quit with the deadline pending never freed.
      .ContinueWith(
          [weak, source = std::weak_ptr(timeoutCancellationToken_)](const platform::Task<void>& task) {
            // A cancelled delay ends here. Its exception is marked as observed because no one else
            // looks at this task.
            if (!task.IsCompletedSuccessfully()) {
              task.MarkExceptionObserved();
              return;
            }
            const auto live = source.lock();
            // The delay may have run out just before CancelTimeout was called, with this
            // continuation still queued; the source then shows that the command was answered in
            // time.
            if (!live || live->IsCancellationRequested()) return;
            if (const auto self = weak.lock()) self->OnTimeout();
          });
  // This path uses the servers and token kept from an earlier web login. loginInfo_ is not filled
  // here, so the result carries no free-spin, daily-bonus or invitation data from a web answer.
  if (ShouldSkipWebLogin()) {
    core::Log<LoginCommand>::Info("[LoginCommand]::Execute Skipping web login");
    PublishGameServers();
    StartSocket();
    return;
  }
  StartWebLogin();
}

void LoginCommand::StartWebLogin() {
  SetLoginProgress(static_cast<int>(LoginProgress::ConnectingWebServer));
  connectWebServerCommand_ = std::make_shared<ConnectWebServerCommand>(services_);
  // The subscriptions hold this command until the web answer (which always comes: a failed send
  // answers -1), so a late answer is still recorded after the deadline even when the owner has let
  // the command go. Either handler unsubscribes both, which ends the hold.
  const auto self = core::WeakSelf(*this).lock();
  webOutcome_.Subscribe(
      connectWebServerCommand_->OnConnectedWebServer(),
      [self](const LoginInfo& info) {
        if (self) self->OnConnectedWebServer(info);
      },
      connectWebServerCommand_->OnConnectionWebServerFailed(),
      [self](const std::optional<net::rest::WebError>& error) {
        if (self) self->OnConnectionWebServerFailed(error);
      });
  connectWebServerCommand_->Execute();
}

// Reads UserData and not the web answer, so the web path and the skipping path can share it.
// Without UserData or a server list an empty list is passed on, and a server without a host gets
// an empty one.
void LoginCommand::PublishGameServers() const {
  std::vector<net::socket::GameServer> available;
  if (services_->UserData) {
    const auto servers = services_->UserData->UserData().GameServers;
    if (servers)
      for (const auto& server : *servers) available.push_back({server.host.value_or(""), server.port});
  }
  GameService::Instance().SetAvailableServers(available);
}

void LoginCommand::OnConnectedWebServer(const LoginInfo& loginInfo) {
  // Taken before Unsubscribe, which drops the subscriptions that hold this command and could
  // otherwise free it in the middle of the method.
  const auto pin = Pin();
  webOutcome_.Unsubscribe();
  SetLoginProgress(static_cast<int>(LoginProgress::WebServerLogin));
  loginInfo_ = loginInfo;
  if (const auto funnel = Funnel()) funnel->OnWebLogin();
  // After the deadline a late answer is recorded above, but it must not open a socket for a login
  // already reported as failed.
  if (IsCompleted()) return;
  PublishGameServers();
  StartSocket();
}

void LoginCommand::OnConnectionWebServerFailed(const std::optional<net::rest::WebError>& error) {
  const auto pin = Pin();
  webOutcome_.Unsubscribe();
  SetLoginProgress(static_cast<int>(LoginProgress::WebServerLogin));
  const std::string text = error ? error->ToString() : std::string("null");
  core::Log<LoginCommand>::Error("[LoginCommand]::OnConnectionWebServerFailed: " + text);
  if (const auto funnel = Funnel()) funnel->OnWebLoginFail(text);
  if (services_->CrashReporter) services_->CrashReporter->Notify("WebServer Login Error", text);
  // The failure is logged and reported even after the deadline, but the popup and the result are
  // left out then, as OnTimeout has already given both.
  if (IsCompleted()) return;
  // Code -1 stands for a send that failed, so the player is told about the connection; another
  // code, or no error value at all, gets the general text.
  ShowErrorPopup(error && error->Code() == -1 ? "login_failed_no_internet" : "login_failed_default");
  CancelTimeout();
  Result(false, false, false, LoginInfo{});
  OnCommandCompleted();
}

void LoginCommand::StartSocket() {
  if (IsCompleted()) return;
  SetLoginProgress(static_cast<int>(LoginProgress::ConnectingSocket));
  connectSocketCommand_ = std::make_shared<ConnectSocketCommand>();
  // Held weakly, unlike the web step: a socket outcome has nothing worth recording once the owner
  // has let the command go.
  const auto weak = core::WeakSelf(*this);
  socketOutcome_.Subscribe(
      connectSocketCommand_->OnConnectedSocket(),
      [weak] {
        if (const auto self = weak.lock()) self->OnConnectedSocket();
      },
      connectSocketCommand_->OnConnectionFailed(),
      [weak] {
        if (const auto self = weak.lock()) self->OnConnectionFailed();
      });
  connectSocketCommand_->Execute();
}

void LoginCommand::OnConnectionFailed() {
  const auto pin = Pin();
  socketOutcome_.Unsubscribe();
  if (IsCompleted()) return;
  // Without this the next login could skip the web step and try the same stored servers and token
  // again. No popup is shown on this path; the owner learns of the failure from the result.
  if (services_->UserData) services_->UserData->ClearCache();
  CancelTimeout();
  Result(false, false, false, LoginInfo{});
  StopListeningForAuthenticate();
  OnCommandCompleted();
}

void LoginCommand::OnConnectedSocket() {
  const auto pin = Pin();
  socketOutcome_.Unsubscribe();
  if (IsCompleted()) return;
  SetLoginProgress(static_cast<int>(LoginProgress::ConnectedSocket));
  // Checked again because the progress callback just above runs the owner's code, which may have
  // ended this command.
  if (IsCompleted()) return;
  auto& service = GameService::Instance();
  // Drops held answers; registrations stay, as every long-lived listener relies on.
  service.Clear();
  const auto weak = core::WeakSelf(*this);
  // Registered after Clear, so an answer held from before is not taken for this login, and before
  // SendRequest, so the answer to this request finds its handler.
  authenticateKey_ = service.RegisterForResponse<net::protocol::AuthenticateResponse>(
      [weak](const std::shared_ptr<net::protocol::AuthenticateResponse>& response) {
        if (const auto self = weak.lock()) self->OnAuthenticateResponse(response);
      });
  listeningForAuthenticate_ = true;
  net::protocol::AuthenticateRequest request;
  request.Token =
      services_->UserData ? services_->UserData->UserData().Token.value_or(std::string()) : std::string();
  // This is the platform's name, not the text DeviceTypeText gives the web server.
  request.DeviceType =
      services_->Device ? std::string(core::ToString(services_->Device->Platform())) : std::string();
  request.BuildNumber = BuildNumberValue();
  request.ClientId = services_->Device ? services_->Device->GetClientId() : 0;
  socketAuthenticateRequest_ = request;
  service.SendRequest(request);
}

// The flag, not the key, tells whether a registration exists, so several endings and the
// destructor can all call this and only the first call removes it.
void LoginCommand::StopListeningForAuthenticate() {
  if (!listeningForAuthenticate_) return;
  listeningForAuthenticate_ = false;
  GameService::Instance().UnregisterForResponse<net::protocol::AuthenticateResponse>(authenticateKey_);
}

void LoginCommand::OnAuthenticateResponse(
    const std::shared_ptr<net::protocol::AuthenticateResponse>& response) {
  const auto pin = Pin();
  StopListeningForAuthenticate();
  // A null response ends the listening but not the command. The deadline is still running at this
  // point, and it then ends the login.
  if (IsCompleted() || !response) return;
  CancelTimeout();
  const bool success = response->Success();
  if (success) {
    GameService::Instance().Pause();
    SetLoginProgress(static_cast<int>(LoginProgress::GameServerLogin));
    LegalServiceProviderOnServer::Instance().Set(*response);
    if (const auto funnel = Funnel()) funnel->OnGameServerLogin(std::nullopt);
  } else {
    const std::string name = AuthErrorName(response->ErrorCode);
    if (const auto funnel = Funnel()) funnel->OnGameServerLogin(name);
    if (services_->CrashReporter) services_->CrashReporter->Notify("GameServer Login Error", name);
    // The token was turned down: the retry must log in to the web again for a new one.
    if (services_->UserData) services_->UserData->ClearCache();
  }
  // Unlike the other failures, a refused authentication passes on the response's own flags and the
  // web step's info, not empty ones.
  Result(success, response->IsReconnectedToTable, response->IsFirstTimeUser, loginInfo_);
  OnCommandCompleted();
}

// Ends the chain at whatever step it has reached. The web subscriptions are left in place on
// purpose: a late web answer is still recorded and then removes them itself.
void LoginCommand::OnTimeout() {
  const auto pin = Pin();
  if (IsCompleted()) return;
  GameService::Instance().ForceDisconnect();
  ShowErrorPopup("login_failed_default");
  Result(false, false, false, LoginInfo{});
  StopListeningForAuthenticate();
  socketOutcome_.Unsubscribe();
  OnCommandCompleted();
  onResulted_ = nullptr;
  // Built while the last step is still known: a deadline that passes during the socket connect
  // gives "login_timeout | LastStep=ConnectingSocket".
  const std::string text = "login_timeout | LastStep=" + ProgressName(loginProgressValue_);
  if (const auto funnel = Funnel()) funnel->OnWebLoginFail(text);
  if (services_->CrashReporter)
    services_->CrashReporter->Notify("Login Timeout Error", ProgressName(loginProgressValue_));
  // Must stay last, as the texts above read the value it clears. From here on a late web answer no
  // longer reaches the owner's progress callback.
  ResetLoginProgress();
}

void LoginCommand::CancelTimeout() {
  if (timeoutCancellationToken_) timeoutCancellationToken_->Cancel();
}

void LoginCommand::Result(bool success, bool isReconnectedToTable, bool isFirstTimeUser,
                          const LoginInfo& loginInfo) {
  // Called at most once: every path completes the command right after.
  auto callback = std::move(onResulted_);
  // A moved-from callable is not sure to be empty, so it is cleared by hand. This happens before
  // the call, so a callback that leads back here finds nothing left to run.
  onResulted_ = nullptr;
  if (callback) callback(success, isReconnectedToTable, isFirstTimeUser, loginInfo);
}

void LoginCommand::ShowErrorPopup(const std::string& localizationKey) const {
  auto* factory = app::controllers::ControllerFactory::Required("LoginCommand", "ShowErrorPopup");
  // Without a factory the popup is left out and the caller still goes on to report its result.
  if (factory == nullptr) return;
  auto popup = factory->CreateBasicPopupController();
  popup->SetMessage(Localization::Localized(localizationKey));
  popup->SetTitle(std::string(kErrorIcon) + Localization::Localized("login_error_popup_title"));
  popup->SetButtonText(Localization::Localized("login_error_green_button_text"));
  // The popup stores the callbacks made from this pointer; a strong hold in them would make the
  // popup own itself and never be freed.
  std::weak_ptr<app::controllers::BasicPopupController> weak = popup;
  const auto close = [weak] {
    if (const auto self = weak.lock()) self->Close();
  };
  // Dismissing the popup and pressing its button do the same thing: both only close it, and
  // neither starts a new login.
  popup->SetOnClosed(close);
  popup->SetOnActionSelected(close);
  popup->Open();
}

}  // namespace kavrik::login
