// The lobby releases the popup queue once its view is loaded: queued popups open one at a time,
// lowest priority first, a popup that cannot open is passed over, and the play-now hint follows
// the last one, only in the second of three launches (counted in the real preferences file).
#include <gtest/gtest.h>

#include <limits>

#include "app/controllers/queueable_controller.h"
#include "app/controllers/ui_queue_manager.h"
#include "app/prefs/binary_prefs.h"
#include "app/prefs/i_file_system_syncer.h"
#include "game/model/rule_services.h"
#include "tests/core/temp_folder.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {
namespace {

class NoSync final : public app::prefs::IFileSystemSyncer {
 public:
  void Sync() override {}
};

class Session final : public game::model::IRuleSources {
 public:
  std::optional<std::string> CurrentRoundId() const override { return std::nullopt; }
  std::optional<std::string> CurrentTableId() const override { return std::nullopt; }
  std::string AnalyticsSessionId() const override { return id; }
  std::string id = "launch-1";
};

// A queued popup over a plain test view; `fails` makes its data request fail once it is up.
class QueuedPopup final : public app::controllers::CompositeController {
 public:
  QueuedPopup(int priority, bool fails) : CompositeController(nullptr), priority_(priority), fails_(fails) {}
  int Priority() const override { return priority_; }

 protected:
  void LoadView() override {
    RequestView<app::views::IUiView>(app::views::UiViewOperation::CreateBasicPopupUiView);
  }
  void OnViewLoaded() override {
    Note("open " + std::to_string(priority_));
    if (!fails_) return SetCompositeOpenedResult(true);
    SetCompositeOpenedResult(false);
    ForceToClose();
  }
  void OnViewUnloaded() override {}

 private:
  int priority_;
  bool fails_;
};

class LobbyPopupQueueTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    game::model::RuleServices::Instance().sources = session_;
    Relaunch("launch-1");
  }
  void TearDown() override {
    lobby_.reset();
    prefs_.reset();
    game::model::RuleServices::Instance() = {};
    LobbyTest::TearDown();
  }
  // A new run: the preferences read again from their file, a new analytics session, a new lobby.
  void Relaunch(const std::string& sessionId) {
    lobby_.reset();
    app::controllers::UiQueueManager::ResetForTests();
    prefs_.reset();
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
    session_->id = sessionId;
    lobby_ = LobbyController::Create(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  std::shared_ptr<QueuedPopup> Queue(int priority, bool fails = false) {
    auto popup = app::controllers::Controller::Make<QueuedPopup>(priority, fails);
    app::controllers::UiQueueManager::Instance().Enqueue(*popup);
    popups_.push_back(popup);
    return popup;
  }
  bool HintPlayed() const {
    return std::find(journal_.begin(), journal_.end(), "play-now hint") != journal_.end();
  }

  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<Session> session_ = std::make_shared<Session>();
  std::vector<std::shared_ptr<QueuedPopup>> popups_;
};

TEST_F(LobbyPopupQueueTest, QueuedPopupsOpenLowestPriorityFirstOneAtATimeThenTheHintCheckRuns) {
  const auto freeTabStore = Queue(1007);
  const auto freeSpin = Queue(1003);
  const auto dailyBonus = Queue(1000);
  OpenLobby();
  Pump(5);
  EXPECT_EQ(From("open 1000"), Journal{"open 1000"});
  dailyBonus->Close();
  Pump(5);
  EXPECT_EQ(From("open 1000"), (Journal{"open 1000", "open 1003"}));
  freeSpin->Close();
  Pump(5);
  freeTabStore->Close();
  Pump(5);
  EXPECT_EQ(From("open 1000"), (Journal{"open 1000", "open 1003", "open 1007"}));
  EXPECT_EQ(app::controllers::UiQueueManager::Instance().QueueSize(), 0U);
}

TEST_F(LobbyPopupQueueTest, APopupThatCannotOpenIsPassedOverAndTheNextOpens) {
  Queue(1003, true);
  const auto next = Queue(1007);
  OpenLobby();
  Pump(5);
  EXPECT_EQ(From("open 1003"), (Journal{"open 1003", "open 1007"}));
  EXPECT_EQ(app::controllers::UiQueueManager::Instance().QueueSize(), 1U);
  next->Close();
  Pump(5);
  EXPECT_EQ(app::controllers::UiQueueManager::Instance().QueueSize(), 0U);
}

TEST_F(LobbyPopupQueueTest, PrioritiesFarApartStillOpenLowestFirst) {
  const auto last = Queue(std::numeric_limits<int>::max());
  const auto first = Queue(-10);
  OpenLobby();
  Pump(5);
  first->Close();
  Pump(5);
  EXPECT_EQ(From("open -10"),
            (Journal{"open -10", "open " + std::to_string(std::numeric_limits<int>::max())}));
  last->Close();
}

TEST_F(LobbyPopupQueueTest, TheHintPlaysOnlyInTheSecondOfThreeLaunches) {
  std::vector<bool> played;
  for (const char* launch : {"launch-1", "launch-2", "launch-3"}) {
    Relaunch(launch);
    journal_.clear();
    OpenLobby();
    Pump(20);  // the hint waits a tenth of a second after the queue's end
    played.push_back(HintPlayed());
  }
  EXPECT_EQ(played, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace kavrik::meta::testing
