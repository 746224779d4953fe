// The services of outer subsystems that the table models use, each behind the smallest interface
// it needs (the game links nothing above it). Start-up installs an adapter for each in
// GameServices; one left unset is skipped: the step that needs it does nothing, and the local
// user is then nobody (id -1), so every seat counts as another player's.
//
// - IUserDataService: the logged-in user's id, account creation date and chips; a server user
//   record of the logged-in user updates it.
// - IGameDataService: the current game's statistics for analytics, fed by the table's responses;
//   SetGameData starts a joined table's statistics (new table and local-player statistics over the
//   user data); CurrentMyPlayerGameStats tells whether the local player plays the round and how it
//   answered, and takes the local player's sit and stand results.
// - IEventTracker: the game's one event tracker (app/tracking/event_tracker.h); the table models
//   and the online game send their analytics events through it.
// - attribution: the game's attribution facade (the first finished game).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ads/ad_manager.h"
#include "app/controllers/controller_services.h"
#include "app/notifications/remote_notification_service.h"
#include "app/startup/kavrik_apps_flyer_service.h"
#include "app/tracking/event_tracker.h"
#include "game/model/card.h"
#include "game/model/card_type.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/jackpot_messages.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"

namespace kavrik::game::model {

class GameData;
using app::tracking::DirectoryPage;

enum class CheckOrFoldType : std::int32_t { Check = 0, Fold = 1, None = 2 };
using app::tracking::DecisionType;
using app::tracking::IEventTracker;
using app::tracking::JackpotWinType;
enum class RuleStatus : std::int32_t { Available = 0, NotAvailable = 1 };

class IRuleChecker {
 public:
  virtual ~IRuleChecker() = default;
  virtual RuleStatus GetStatus() = 0;
};

class IUserDataService {
 public:
  virtual ~IUserDataService() = default;
  virtual std::int64_t UserId() const = 0;
  virtual std::string CreateDate() const = 0;
  // The logged-in user's whole chip count; 0 before a login.
  virtual std::int64_t ChipsForTotal() const = 0;
  // Takes the totals and level of `user` (may be null: nothing) when it is the logged-in user.
  virtual void UpdateUserData(const net::protocol::User* user) = 0;
};

class IMyPlayerGameStats {
 public:
  virtual ~IMyPlayerGameStats() = default;
  virtual bool IsOnPosition() const = 0;
  virtual bool IsWaitingForNextRoundToJoinGame() const = 0;
  virtual CheckOrFoldType CheckOrFold() const = 0;
  virtual void Update(const net::protocol::StandFromPositionResponse& response) = 0;
  virtual void Update(const net::protocol::SitToPositionResponse& response) = 0;
};

class IGameDataService {
 public:
  virtual ~IGameDataService() = default;
  virtual void SetGameData(std::shared_ptr<const GameData> gameData) = 0;
  virtual void Update(const net::protocol::TableInfo& tableInfo) = 0;
  // A user sat down.
  virtual void Update(const net::protocol::GameUser& user) = 0;
  // The dealer's table position.
  virtual void Update(int dealerTablePosition) = 0;
  virtual void Update(const net::protocol::TurnResultResponse& response) = 0;
  virtual void Update(const net::protocol::UserInfoUpdateResponse& response) = 0;
  virtual void Update(const net::protocol::RoundEndResponse& response) = 0;
  virtual void Update(const net::protocol::JackpotWinnerResponse& response) = 0;
  virtual void Update(const net::protocol::JackpotWinnerAsADealerOutputResponse& response) = 0;
  virtual void Update(CardType trumpType) = 0;
  // A high-low play: the local player's chips after it.
  virtual void Update(const net::protocol::HighLowBetPlayResponse& response) = 0;
  // The local player's check-or-fold outcome; `didUserAnswer` false: the server decided.
  virtual void Update(CheckOrFoldType checkOrFold, bool didUserAnswer) = 0;
  virtual void Reset() = 0;
  virtual void Clear() = 0;
  // Nothing before the table's statistics started.
  virtual std::shared_ptr<IMyPlayerGameStats> CurrentMyPlayerGameStats() const = 0;
};

// The local notifications the game screen schedules when the app goes to the background: each
// replaces the pending local notifications with its own, due after `countdownSeconds` (nothing
// under one second).
class IOnPausedNotificationIdentifier {
 public:
  virtual ~IOnPausedNotificationIdentifier() = default;
  virtual void ScheduleNotificationIfNeededForOnBackground(int countdownSeconds) = 0;
};

// The day-one reminder: replaces its pending local notification with one due `countdownMinutes`
// from now (moved out of the night by the notification centre).
class IOnDayOneNotificationIdentifier {
 public:
  virtual ~IOnDayOneNotificationIdentifier() = default;
  virtual void ScheduleNotificationIfNeededForOnDayOne(int countdownMinutes) = 0;
};

// The welcome challenge's two reminders: each replaces its pending local notification with one
// due `countdownHours` from now.
class IOnWelcomeChallengeNotificationNotifier {
 public:
  virtual ~IOnWelcomeChallengeNotificationNotifier() = default;
  virtual void ScheduleNotificationIfNeededForOnWelcomeChallenge(std::int32_t countdownHours) = 0;
};

class IOnWelcomeChallengeAlmostOverNotificationIdentifier {
 public:
  virtual ~IOnWelcomeChallengeAlmostOverNotificationIdentifier() = default;
  virtual void ScheduleNotificationIfNeededForOnWelcomeChallengeAlmostOver(std::int32_t countdownHours) = 0;
};

struct GameServices {
  std::shared_ptr<IUserDataService> userData;
  std::shared_ptr<IGameDataService> gameData;
  std::shared_ptr<IEventTracker> eventTracker;
  std::shared_ptr<app::IAppsFlyerEvent> attribution;
  std::shared_ptr<app::ads::IAdManager> adManager;
  // The push service, for the user tags the lobby sends; unset, none are sent.
  std::shared_ptr<app::notifications::IRemoteNotificationService> pushNotifications;
  // Make the notification identifiers a game screen owns; unset, the screen schedules nothing.
  std::function<std::unique_ptr<IOnPausedNotificationIdentifier>()> makeOnPausedNotificationIdentifier;
  std::function<std::unique_ptr<IOnDayOneNotificationIdentifier>()> makeOnDayOneNotificationIdentifier;

  // The local user's id; -1 (no seat's user: the server numbers users from 1) before a login
  // named one or when no user data service is installed.
  std::int64_t MyUserId() const { return userData && userData->UserId() > 0 ? userData->UserId() : -1; }

  // The run's services; tests reset them with `Instance() = {}`.
  static GameServices& Instance() {
    static GameServices services;
    return services;
  }
};

}  // namespace kavrik::game::model
