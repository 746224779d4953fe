// The game's own sign-in once the player holds an account of the maker's identity service:
// LoginCommand logs in to the game's web backend (ConnectWebServerCommand, the REST "login") and
// then to one game server (ConnectSocketCommand, then the Authenticate message), all under one
// 30-second deadline. It reports a progress value after each step, shows the error popup for the
// failures the player must see, records each step in the login funnel and the crash reporter, and
// calls its outcome callback exactly once.
//
// The web login is skipped when the cached user data already holds a game token for the signed-in
// account's player id. A refused Authenticate clears that cache as a socket failure does, so the
// retry logs in to the web again instead of re-sending a token the server turned down.
//
// The three are one-shot commands started by calling Execute directly. Each handler first checks
// whether its command has completed: every event after the first outcome is ignored, except that a
// late web answer still updates the legal state, the cached user data and the web token. Shared-
// owned (std::make_shared). Main thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/enum_names.h"
#include "core/util/event.h"
#include "game/commands/queueable_command.h"
#include "login/game/login_services.h"
#include "net/protocol/session_messages.h"
#include "net/rest/rest_models.h"
#include "net/rest/rest_requests.h"
#include "net/socket/response_listener.h"
#include "platform/tasks/cancellation.h"

namespace kavrik::login {

struct TimeoutConstants {
  static constexpr std::chrono::seconds LoginCommandTimeout{30};
};

// The login extras of a successful web login, handed to the login controller; all absent after a
// failed login.
struct LoginInfo {
  std::shared_ptr<const net::rest::FreeSpinInfo> FreeSpinInfo;
  std::shared_ptr<const net::rest::DailyBonusInfo> DailyBonusInfo;
  std::shared_ptr<const net::rest::InvitationPopupInfo> InvitationPopupInfo;
};

// The web login: sends the REST "login" with the account's ids, the device's hash and the push id;
// raises exactly one of its two events, then completes. Its answer always reaches the legal
// service; a successful one also replaces the user data and sets the web token of later calls.
class ConnectWebServerCommand final : public game::commands::QueueableCommand {
 public:
  explicit ConnectWebServerCommand(std::shared_ptr<const LoginServices> services);

  void Execute() override;
  std::string ToString() const override { return "kavrik::login::ConnectWebServerCommand"; }

  core::Event<const LoginInfo&>& OnConnectedWebServer() { return onConnectedWebServer_; }
  // Carries the answer's error record; absent when the answer had none.
  core::Event<const std::optional<net::rest::WebError>&>& OnConnectionWebServerFailed() {
    return onConnectionWebServerFailed_;
  }

  // The REST "login" request of the signed-in account.
  static std::shared_ptr<net::rest::WebLoginRequest> BuildRequest(const LoginServices& services);

 private:
  void OnWebLoginResponse(const std::shared_ptr<net::rest::WebLoginResponse>& response);

  std::shared_ptr<const LoginServices> services_;
  core::Event<const LoginInfo&> onConnectedWebServer_;
  core::Event<const std::optional<net::rest::WebError>&> onConnectionWebServerFailed_;
};

// Opens the socket through GameService; raises exactly one of its two events, then completes.
class ConnectSocketCommand final : public game::commands::QueueableCommand {
 public:
  ConnectSocketCommand() = default;
  ~ConnectSocketCommand() override;

  void Execute() override;
  std::string ToString() const override { return "kavrik::login::ConnectSocketCommand"; }

  core::Event<>& OnConnectedSocket() { return onConnectedSocket_; }
  core::Event<>& OnConnectionFailed() { return onConnectionFailed_; }

 private:
  // Not an OutcomeSubscription: the game service can be replaced (ResetInstance) while this
  // command waits, so its tokens are let go through the instance of the moment, never through
  // references to the events kept from Execute.
  void Unsubscribe();

  core::Event<> onConnectedSocket_;
  core::Event<> onConnectionFailed_;
  core::SubscriptionToken connectedToken_{};
  core::SubscriptionToken failedToken_{};
};

// One subscription on each of a step command's two outcome events, let go of together: by the
// handler of either outcome, or when the login command goes. The step command owns the events and
// must outlive the subscription while it is held.
class OutcomeSubscription {
 public:
  OutcomeSubscription() = default;
  OutcomeSubscription(const OutcomeSubscription&) = delete;
  OutcomeSubscription& operator=(const OutcomeSubscription&) = delete;
  ~OutcomeSubscription() { Unsubscribe(); }

  template <typename SucceededEvent, typename FailedEvent, typename OnSucceeded, typename OnFailed>
  void Subscribe(SucceededEvent& succeeded, OnSucceeded onSucceeded, FailedEvent& failed, OnFailed onFailed) {
    Unsubscribe();
    const core::SubscriptionToken succeededToken = succeeded.Subscribe(std::move(onSucceeded));
    const core::SubscriptionToken failedToken = failed.Subscribe(std::move(onFailed));
    unsubscribe_ = [&succeeded, &failed, succeededToken, failedToken] {
      succeeded.Unsubscribe(succeededToken);
      failed.Unsubscribe(failedToken);
    };
  }
  void Unsubscribe() {
    if (auto unsubscribe = std::exchange(unsubscribe_, nullptr)) unsubscribe();
  }

 private:
  std::function<void()> unsubscribe_;
};

class LoginCommand final : public game::commands::QueueableCommand {
 public:
  enum class LoginProgress : std::int32_t {
    ConnectingWebServer = 5,
    WebServerLogin = 50,
    ConnectingSocket = 55,
    ConnectedSocket = 60,
    GameServerLogin = 99,
    Unknown = 100,
  };
  enum class AuthErrorCodes : std::int32_t {
    InvalidToken = 1,
    TokenExpired = 2,
    UserNotFound = 3,
    WaitingLegal = 4,
    TooManyTry = 5,
    GdprDeletedUser = 6,
    BannedIP = 7,
    InMaintenance = 8,
    ForceUpdate = 9,
    Unknown = 10,
  };

  // success, isReconnectedToTable, isFirstTimeUser, the web login's extras.
  using OnResulted = std::function<void(bool, bool, bool, const LoginInfo&)>;
  using OnLoginProgressed = std::function<void(int)>;

  // Either callback may be empty.
  LoginCommand(std::shared_ptr<const LoginServices> services, OnResulted onResulted,
               OnLoginProgressed onLoginProgressed);
  ~LoginCommand() override;

  // Starts the chain; a new login builds a new command.
  void Execute() override;
  std::string ToString() const override { return "kavrik::login::LoginCommand"; }

  bool ShouldSkipWebLogin() const;
  void SetLoginProgress(int value);
  void ResetLoginProgress();
  int LoginProgressValue() const { return loginProgressValue_; }

  // The name of a progress value ("ConnectingSocket"), or its decimal number.
  static std::string ProgressName(int value);
  // The name of a refusal code ("WaitingLegal"), or its decimal number.
  static std::string AuthErrorName(std::int32_t code);

 private:
  void StartWebLogin();
  void OnConnectedWebServer(const LoginInfo& loginInfo);
  void OnConnectionWebServerFailed(const std::optional<net::rest::WebError>& error);
  void StartSocket();
  void OnConnectedSocket();
  void OnConnectionFailed();
  void OnAuthenticateResponse(const std::shared_ptr<net::protocol::AuthenticateResponse>& response);
  void OnTimeout();
  // The game servers of the cached user data become the game service's choice.
  void PublishGameServers() const;
  void StopListeningForAuthenticate();
  void CancelTimeout();
  void Result(bool success, bool isReconnectedToTable, bool isFirstTimeUser, const LoginInfo& loginInfo);
  void ShowErrorPopup(const std::string& localizationKey) const;
  std::shared_ptr<ISumoLogicTracker> Funnel() const;

  std::shared_ptr<const LoginServices> services_;
  std::optional<net::protocol::AuthenticateRequest> socketAuthenticateRequest_;
  std::shared_ptr<platform::CancellationTokenSource> timeoutCancellationToken_;
  OnResulted onResulted_;
  OnLoginProgressed onLoginProgressed_;
  std::shared_ptr<ConnectSocketCommand> connectSocketCommand_;
  std::shared_ptr<ConnectWebServerCommand> connectWebServerCommand_;
  LoginInfo loginInfo_;
  int loginProgressValue_ = 0;

  // Declared after the step commands whose events they hold, so they go first.
  OutcomeSubscription webOutcome_;
  OutcomeSubscription socketOutcome_;
  bool listeningForAuthenticate_ = false;
  net::socket::CallbackKey authenticateKey_{};
};

}  // namespace kavrik::login
