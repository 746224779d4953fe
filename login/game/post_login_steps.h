// PostLoginStepsCommand: the fixed chain run between a successful game-server login and the first
// screen after it, one short step after another: the terms-of-service migration notice, the
// mandatory legal acceptance, a bounded wait for the experiment assignments, the policy update
// notice, the regional age gate, the release of the held user-acquisition data and the
// declaration of the funnel variant to the game server.
//
// Every step completes, on its own timeout where it has one: the chain has no failure path. The two
// notices are shown at most once per installation ("TOSMigrationPopupShownKey",
// "PolicyUpdateNoticeShowed", stored as soon as the popup has opened). GameService stays paused
// from the game-server login on; the legal step and a waited funnel declaration resume it because
// they need answers.
//
// Shared-owned like every command. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "game/commands/chain_command.h"
#include "game/commands/queueable_command.h"
#include "login/game/login_services.h"
#include "net/protocol/session_messages.h"
#include "net/socket/response_listener.h"
#include "platform/tasks/cancellation.h"

namespace kavrik::login {

inline constexpr const char* TosMigrationPopupShownKey = "TOSMigrationPopupShownKey";
inline constexpr const char* PolicyUpdateNoticeShowedKey = "PolicyUpdateNoticeShowed";

class TosMigrationCommand final : public game::commands::QueueableCommand {
 public:
  explicit TosMigrationCommand(std::shared_ptr<const LoginServices> services)
      : services_(std::move(services)) {}
  void Execute() override;
  std::string ToString() const override { return "kavrik::login::TosMigrationCommand"; }
  // True when `localTime` lies in [2024-01-29 00:00, 2024-02-28 00:00).
  static bool InMigrationWindow(const core::LocalDateTime& localTime);

 private:
  std::shared_ptr<const LoginServices> services_;
};

class TosPpVerificationCommand final : public game::commands::QueueableCommand {
 public:
  void Execute() override;
  std::string ToString() const override { return "kavrik::login::TosPpVerificationCommand"; }
};

class AwaitVexpExperimentsCommand final : public game::commands::QueueableCommand {
 public:
  static constexpr int BudgetMilliseconds = 10000;
  static constexpr int PollMilliseconds = 20;

  explicit AwaitVexpExperimentsCommand(const std::shared_ptr<const LoginServices>& services);
  void Execute() override;
  std::string ToString() const override { return "kavrik::login::AwaitVexpExperimentsCommand"; }

 private:
  void Poll(int budget);
  void Finish();

  std::shared_ptr<app::experiments::IVexpExperimentManager> vexpManager_;
};

class PolicyUpdateNoticeCommand final : public game::commands::QueueableCommand {
 public:
  explicit PolicyUpdateNoticeCommand(std::shared_ptr<const LoginServices> services)
      : services_(std::move(services)) {}
  void Execute() override;
  std::string ToString() const override { return "kavrik::login::PolicyUpdateNoticeCommand"; }

 private:
  std::shared_ptr<const LoginServices> services_;
};

class RegionalAgeGateCommand final : public game::commands::QueueableCommand {
 public:
  void Execute() override;
  std::string ToString() const override { return "kavrik::login::RegionalAgeGateCommand"; }
};

class UaDataTransmissionCommand final : public game::commands::QueueableCommand {
 public:
  explicit UaDataTransmissionCommand(std::shared_ptr<const LoginServices> services)
      : services_(std::move(services)) {}
  void Execute() override;
  std::string ToString() const override { return "kavrik::login::UaDataTransmissionCommand"; }

 private:
  std::shared_ptr<const LoginServices> services_;
};

class GameFunnelDeclareCommand final : public game::commands::QueueableCommand {
 public:
  static constexpr int TimeoutInSeconds = 10;

  GameFunnelDeclareCommand(std::shared_ptr<const LoginServices> services, bool isReconnectedToTable);
  ~GameFunnelDeclareCommand() override;
  void Execute() override;
  std::string ToString() const override { return "kavrik::login::GameFunnelDeclareCommand"; }

 private:
  void OnSetVariantResponse(const std::shared_ptr<net::protocol::SetVariantResponse>& response);
  void OnSuccess(std::int32_t serverVariant);
  void OnFailed(const std::string& reason);
  void StopWaiting();

  std::shared_ptr<const LoginServices> services_;
  std::shared_ptr<platform::CancellationTokenSource> timeoutCancellationToken_;
  bool isReconnectedToTable_ = false;
  bool listening_ = false;
  net::socket::CallbackKey responseKey_{};
};

class PostLoginStepsCommand final : public game::commands::ChainCommand {
 public:
  PostLoginStepsCommand(std::shared_ptr<const LoginServices> services, bool isReconnectedToTable);
  std::string ToString() const override { return "kavrik::login::PostLoginStepsCommand"; }
};

}  // namespace kavrik::login
