// LoginScreenServices: what the login screen reads besides the sign-in chain's LoginServices,
// filled once by the composition root. Every getter may be empty or answer nothing; the step that
// needs it is then skipped (no facade: a sign-in fails at once; no preferences: the sign-in flags
// read false and are not stored).
//
// The game login and the post-login steps default to LoginCommand and PostLoginStepsCommand over
// the LoginServices; a composition that must script them (tests of the screen alone) sets
// StartGameLogin / StartPostLoginSteps. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/controllers/notices/server_notices.h"
#include "core/storage/preferences_base.h"
#include "login/game/login_command.h"
#include "login/game/vis_authentication.h"
#include "login/legal/legal_url_service.h"

namespace kavrik::login {

// The stored sign-in flags (boolean, default false).
inline constexpr const char* LoggedOutKey = "LoggedOutKey";
inline constexpr const char* SsoLoginCheckKey = "SsoLoginCheckKey";
inline constexpr const char* PracticeGameShowWelcomeBonusKey = "PracticeGameShowWelcomeBonus";

struct LoginScreenServices {
  std::function<std::shared_ptr<IVisAuthenticationService>()> Authentication;
  // The kit's preferences, where the facade reads "SsoLoginCheckKey" too.
  std::function<std::shared_ptr<core::PreferencesBase>()> Preferences;
  std::function<std::shared_ptr<ILegalUrlService>()> LegalUrls;
  std::shared_ptr<app::controllers::IServerNotices> ServerNotices;
  // Stores the server environment the player runs against ("SavedServerState").
  std::function<void()> SaveServerEnvironment;
  // Opens an address in the system browser; empty: app::UrlUtils::OpenUrl.
  std::function<void(const std::string&)> OpenUrl;

  std::function<void(LoginCommand::OnResulted, LoginCommand::OnLoginProgressed)> StartGameLogin;
  std::function<void(bool isReconnectedToTable, std::function<void()> onCompleted)> StartPostLoginSteps;
};

}  // namespace kavrik::login
