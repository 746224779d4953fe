#include "client/game_wiring.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/reporting/build_settings.h"
#include "core/logging/log.h"
#include "game/commands/command_executor_impl.h"
#include "game/factories/game_funnels.h"
#include "game/model/constants.h"
#include "game/model/game_services.h"
#include "game/model/rule_checkers.h"
#include "login/game/logged_in_user.h"
#include "services/tracking/game_data_service.h"
#include "views/mono_view_factory.h"
#include "views/view_assets.h"

namespace kavrik::client {

namespace {

using namespace game::model;

class LoggedInUserData final : public IUserDataService {
 public:
  std::int64_t UserId() const override { return login::LoggedInUser::Instance().UserId(); }
  std::string CreateDate() const override {
    const auto& user = login::LoggedInUser::Instance().User();
    return user && user->create_date ? *user->create_date : std::string();
  }
  std::int64_t ChipsForTotal() const override {
    const auto& user = login::LoggedInUser::Instance().User();
    return user ? user->Chips() : 0;
  }
};

// Says once that its service is not in this build, the first time the game uses it.
class MissingService {
 protected:
  explicit MissingService(std::string_view name) : name_(name) {}
  void Used() {
    if (logged_) return;
    logged_ = true;
    core::Log<MissingService>::Info("[GameServices]:: {0} is not in this build; its calls do nothing", name_);
  }

 private:
  std::string_view name_;
  bool logged_ = false;
};

class MissingEventTracker final : public IEventTracker, MissingService {
 public:
  MissingEventTracker() : MissingService("the game event tracker (KavrikEventTracker)") {}
  void TriggerJoinTableEvent(const std::string&) override { Used(); }
  void TriggerSitTableEvent(const std::string&) override { Used(); }
  void TriggerStandUpTableEvent() override { Used(); }
  void TriggerExitTableEvent(const std::string&) override { Used(); }
  void TriggerPracticeStart(const net::protocol::PracticeInfo&, DirectoryPage) override { Used(); }
  void TriggerGameStartEvent(const std::string&) override { Used(); }
  void TriggerGameEndEvent() override { Used(); }
  void TriggerJackpotWinnerEvent(JackpotWinType,
                                 std::shared_ptr<net::protocol::JackpotWinnerResponse>) override {
    Used();
  }
  void TriggerPracticeTurnResultEvent(bool) override { Used(); }
  void TriggerSendGiftEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                            int) override {
    Used();
  }
  void TriggerPracticeCardThrowEvent(const Card&, bool, std::int64_t) override { Used(); }
  void TriggerPracticeDecisionEvent(DecisionType, bool, std::int64_t, const std::vector<Card>&) override {
    Used();
  }
};

class MissingAttribution final : public app::IAppsFlyerEvent, MissingService {
 public:
  MissingAttribution() : MissingService("the attribution service (KavrikAppsFlyerService)") {}
  void TriggerEvent(const std::string&, const std::optional<app::AttributionParameters>&) override { Used(); }
  void TriggerAdMonetizationEvent(const std::string&, const std::string&) override { Used(); }
  void TriggerUserLevelEvent(int) override { Used(); }
  void TriggerFtueCompleted(std::int64_t, const std::string&) override { Used(); }
};

}  // namespace

void InstallGameServices() {
  GameServices services;
  auto userData = std::make_shared<LoggedInUserData>();
  services.userData = userData;
  // The logged-in user's record takes no chip totals back from the table until it keeps them.
  services.gameData = std::make_shared<kavrik::services::tracking::GameDataService>(userData, nullptr, nullptr);
  services.eventTracker = std::make_shared<MissingEventTracker>();
  services.attribution = std::make_shared<MissingAttribution>();
  GameServices::Instance() = std::move(services);
  Constants::SetDebugTools(app::reporting::BuildSettings::Current().DebugTools());
  // The lobby opens tables through the funnel; the login's funnel steps may choose another later.
  auto& selector = game::factories::GameFunnelSelector::Instance();
  selector.SetGameFunnel(selector.GetGameFunnelType());
}

std::shared_ptr<void> MakeCommandExecutor() {
  return std::make_shared<game::commands::CommandExecutorImpl>();
}

std::shared_ptr<void> MakePoolHandlers() { return views::RegisterViews(); }

std::shared_ptr<void> MakeViewFactory() { return std::make_shared<views::MonoViewFactory>(); }

void SetFirstInstall(bool firstInstall) { Constants::SetIsFirstInstall(firstInstall); }

void RegisterStoredModels() { game::model::RegisterStoredModels(); }

}  // namespace kavrik::client
