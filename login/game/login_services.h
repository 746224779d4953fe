// LoginServices: what the game's sign-in chain and its post-login steps read of the rest of the
// game, filled once by the composition root. The process-wide singletons they use besides
// (GameService, WebService, the legal service, the controller factory, the preferences, the
// localization tables and the funnel selector) are reached through their own Instance().
//
// Every getter may be empty or answer nothing; the step that needs it then follows its "without"
// rule (no experiment manager: no wait; no user-acquisition tracker: one log line) or uses an empty
// value (no push id: ""). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/experiments/experiment_manager.h"
#include "app/reporting/crash_reporter.h"
#include "app/util/kavrik_device_info.h"
#include "core/device/device_info_base.h"
#include "game/model/user_data.h"
#include "login/accounts/account_details.h"
#include "login/game/login_hash.h"
#include "login/game/sumo_logic_tracker.h"

namespace kavrik::login {

// The user-acquisition tracker as the post-login steps see it: Enable lets it pass on the
// attribution data it has held back.
using EnableUserAcquisition = std::function<void()>;

struct LoginServices {
  // The signed-in account of the login facade; nothing before a sign-in.
  std::function<std::optional<AccountDetails>()> Account;
  // The account's sign-in methods ("Anonymous", "Email,Facebook", "Unknown", "").
  std::function<std::string()> AuthMethods;
  // The push user id of the remote notification service; "" without one.
  std::function<std::string()> PushUserId;
  std::shared_ptr<game::model::IUserDataStore> UserData;
  std::shared_ptr<app::util::KavrikDeviceInfo> Device;
  std::shared_ptr<app::reporting::ICrashReporter> CrashReporter;
  // The run's login-funnel tracker.
  std::function<std::shared_ptr<ISumoLogicTracker>()> Funnel;
  std::function<std::shared_ptr<app::experiments::IVexpExperimentManager>()> ExperimentManager;
  // Empty while the user-acquisition tracker is not in this build.
  std::function<EnableUserAcquisition()> UserAcquisition;
  // The web login's hash, over the salt the backend shares (never logged).
  LoginHashRule LoginHash;
};

}  // namespace kavrik::login
