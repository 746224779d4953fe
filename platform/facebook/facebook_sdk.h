// IFacebookSdk: the seam to the Facebook login SDK, as far as the game uses it: initialisation with
// its options, the initialised and logged-in states, the current access token, a login with read
// permissions answered through a handler, and logout.
//
// Contract for implementations: handlers run on the main thread, at most once each (possibly inside
// the call that gave them). Nothing throws but LogOut, whose failure the caller catches.
//
// ScriptedFacebookSdk: the headless stand-in. Init records its options and, unless told to wait,
// reports completion; logins are answered from a script of answers (a token, a cancel, an error,
// each with its raw result text), a login beyond the script being cancelled. Answers and the init
// completion are handed to the dispatcher given (the main thread's); without one they wait for
// DeliverPending. A granted token becomes the current access token. Main thread only.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavrik::platform {

struct FacebookSdkAccessToken {
  std::string TokenString;
  std::chrono::system_clock::time_point ExpirationTime{};
  std::vector<std::string> Permissions;
  std::string UserId;
  std::optional<std::chrono::system_clock::time_point> LastRefresh;
};

struct FacebookSdkLoginResult {
  std::optional<FacebookSdkAccessToken> AccessToken;
  std::string Error;  // empty: no error
  std::map<std::string, std::string> ResultDictionary;
  std::string RawResult;
  bool Cancelled = false;
};

struct FacebookSdkInitOptions {
  std::string AppId;
  std::optional<std::string> ClientToken;
  bool Cookie = false;
  bool Logging = false;
  bool Status = false;
  bool Xfbml = false;
  bool FrictionlessRequests = false;
  std::optional<std::string> AuthResponse;
  std::string JavascriptSdkLocale;
  std::function<void(bool)> OnHideUnity;  // absent: no hide handler
  std::function<void()> OnInitComplete;
};

class IFacebookSdk {
 public:
  virtual ~IFacebookSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<FacebookSdkAccessToken> CurrentAccessToken() const = 0;
  virtual void Init(FacebookSdkInitOptions options) = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const FacebookSdkLoginResult&)> onResult) = 0;
  virtual void LogOut() = 0;
};

class ScriptedFacebookSdk final : public IFacebookSdk {
 public:
  using Post = std::function<void(std::function<void()>)>;

  // `post` hands a handler to the main thread; absent, handlers wait for DeliverPending.
  explicit ScriptedFacebookSdk(Post post = nullptr) : post_(std::move(post)) {}

  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override { return currentToken_.has_value(); }
  std::optional<FacebookSdkAccessToken> CurrentAccessToken() const override { return currentToken_; }
  void Init(FacebookSdkInitOptions options) override;
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const FacebookSdkLoginResult&)> onResult) override;
  void LogOut() override;

  // The script.
  void ScriptLogin(FacebookSdkLoginResult answer) { script_.push_back(std::move(answer)); }
  // Init then waits for CompleteInit instead of completing.
  void HoldInit(bool hold) { holdInit_ = hold; }
  void CompleteInit();
  // As if initialised (and logged in with `token`, when given) by someone else.
  void SetInitialized(bool initialized) { initialized_ = initialized; }
  void SetCurrentAccessToken(std::optional<FacebookSdkAccessToken> token) {
    currentToken_ = std::move(token);
  }
  void FailLogOut(bool fail) { failLogOut_ = fail; }
  // Runs the handlers waiting for the main thread (only when no `post` was given).
  void DeliverPending();

  const std::vector<FacebookSdkInitOptions>& Inits() const { return inits_; }
  const std::vector<std::vector<std::string>>& Logins() const { return logins_; }
  int LogOuts() const { return logOuts_; }

 private:
  void Deliver(std::function<void()> handler);

  Post post_;
  bool initialized_ = false;
  bool holdInit_ = false;
  bool failLogOut_ = false;
  std::optional<FacebookSdkAccessToken> currentToken_;
  std::deque<FacebookSdkLoginResult> script_;
  std::vector<std::function<void()>> pending_;
  std::vector<FacebookSdkInitOptions> inits_;
  std::vector<std::vector<std::string>> logins_;
  int logOuts_ = 0;
};

}  // namespace kavrik::platform
