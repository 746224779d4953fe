// The maintenance and update notices over a recording stand-in of the game service's listeners and
// the real shared popups: notices at a table and away from it, refused play, the forced and the
// optional update, unsuccessful messages and the end of listening.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/notices/maintenance_controller.h"
#include "app/controllers/notices/mobile_update_controller.h"
#include "game_log_probe.h"
#include "platform/os/url_opener.h"
#include "popup_test_views.h"
#include "tests/app/keeping_controllers_listener.h"

namespace kavrik::app::testing {
namespace {

using controllers::IServerNotices;
using controllers::MobileUpdateKind;
using controllers::MobileUpdateNotice;
using controllers::ServerRestartNotice;

// The game service's listener lists, as far as the notices use them.
class RecordingServerNotices : public IServerNotices {
 public:
  ListenerId RegisterServerRestart(std::function<void(const ServerRestartNotice&)> listener,
                                   int index) override {
    indexes.push_back(index);
    restart[++next_] = std::move(listener);
    return next_;
  }
  ListenerId RegisterMobileUpdate(MobileUpdateKind kind,
                                  std::function<void(const MobileUpdateNotice&)> listener,
                                  int index) override {
    indexes.push_back(index);
    (kind == MobileUpdateKind::Force ? force : optional)[++next_] = std::move(listener);
    return next_;
  }
  // The three lists share one id counter, so an id sits in one map at most and erasing it from the
  // others does nothing.
  void Unregister(ListenerId id) override {
    restart.erase(id);
    force.erase(id);
    optional.erase(id);
  }
  void Restart(int errorCode, const std::string& time) {
    ServerRestartNotice notice;
    notice.ErrorCode = errorCode;
    notice.ServerRestartTime = time;
    // Walks a copy, so a listener may register or unregister during the call without breaking the
    // loop.
    for (auto& [id, listener] : std::map(restart)) listener(notice);
  }
  void Update(MobileUpdateKind kind, int errorCode, const std::string& text, const std::string& link) {
    MobileUpdateNotice notice;
    notice.ErrorCode = errorCode;
    notice.text = text;
    // Set to show that the popup does not use it: its button reads CONTINUE.
    notice.buttonCaption = "ignored";
    notice.buttonLink = link;
    for (auto& [id, listener] : std::map(kind == MobileUpdateKind::Force ? force : optional))
      listener(notice);
  }
  std::size_t Listeners() const { return restart.size() + force.size() + optional.size(); }

  std::map<ListenerId, std::function<void(const ServerRestartNotice&)>> restart;
  std::map<ListenerId, std::function<void(const MobileUpdateNotice&)>> force, optional;
  std::vector<int> indexes;

 private:
  ListenerId next_ = 0;
};

// The controllers handler as far as the notices use it: it keeps every controller made for it.
using KeepingListener = KeepingControllersListener;

class TableState : public controllers::IGameState {
 public:
  bool UserInGame() const override { return inGame; }
  // Decides the form of a restart notice: true gives the top message, false the blocking popup.
  bool inGame = false;
};

// Unlisted terms come back unchanged. The title holds Turkish letters, so a conversion that knew
// ASCII alone would leave ı, ç and ş small, where the tests expect BAKIM ÇALIŞMASI.
class MaintenanceLocalizer : public controllers::ILocalizer {
 public:
  std::string Localized(const std::string& term) override {
    if (term == "maintenance_toppopup") return "Restart at {0}";
    if (term == "maintenance_popup_info") return "The server restarts at {0}.";
    if (term == "maintenance_popup_title") return "Bakım çalışması";
    return term;
  }
};

class NoticesTest : public PopupTest {
 protected:
  // Runs after the base fixture, so that this table state and localizer are the ones left in the
  // service holders.
  void SetUp() override {
    PopupTest::SetUp();
    controllers::PopupServices::Instance().gameState = table_;
    controllers::ControllerServices::Instance().localizer = std::make_shared<MaintenanceLocalizer>();
    platform::UrlOpener::Set(urls_);
  }
  void TearDown() override {
    // The opener is process-wide and would otherwise still be recording in the next test.
    platform::UrlOpener::Set(nullptr);
    PopupTest::TearDown();
  }

  std::shared_ptr<RecordingServerNotices> server_ = std::make_shared<RecordingServerNotices>();
  std::shared_ptr<TableState> table_ = std::make_shared<TableState>();
  std::shared_ptr<platform::RecordingUrlOpener> urls_ = std::make_shared<platform::RecordingUrlOpener>();
  // Declared before the factory, which is given its address, so it is constructed first and
  // destroyed after it.
  KeepingListener handler_;
  // The notices make their popups through the run's factory, as start-up sets it.
  controllers::DefaultControllerFactory factory_{&handler_};
};

class MaintenanceTest : public NoticesTest {
 protected:
  // Built with the fixture, before SetUp runs, so it registers with server_ before the popup
  // services are installed and has to look them up later, when a notice arrives.
  std::shared_ptr<controllers::MaintenanceController> maintenance_ =
      controllers::Controller::Make<controllers::MaintenanceController>(&handler_, server_);
};

TEST_F(MaintenanceTest, AtATableTheNoticeIsATopMessageWithACloseButton) {
  GameLogProbe log;
  table_->inGame = true;
  server_->Restart(0, "21:30");
  Step(3);
  ASSERT_NE(TestTopView::last, nullptr);
  EXPECT_EQ(
      TestTopView::last->shown,
      std::vector<std::string>{"<sprite=\"kavrik_sprite_assets\" name=\"error_icon\">Restart at 21:30"});
  EXPECT_TRUE(TestTopView::last->closeButton);
  EXPECT_EQ(TestDecisionView::last, nullptr);
  EXPECT_TRUE(maintenance_->MaintenanceEnabled());
  // The top message is logged as opened before the response line, so the popup is opened while the
  // notice is still being handled.
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"[MaintenanceController]::Open Top Pop Up message time: 21:30",
                                      "[MaintenanceController]::ServerRestartResponse: ServerTime= 21:30"}));
}

TEST_F(MaintenanceTest, AwayFromATableTheNoticeIsABlockingPopupWithoutButtons) {
  server_->Restart(0, "21:30");
  Step(3);
  auto* view = TestDecisionView::last;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->message, "The server restarts at 21:30.");
  EXPECT_EQ(view->title, "BAKIM ÇALIŞMASI") << "the localised title in upper case";
  // No button text and a disabled close leave the player no way to dismiss it, unlike the answer
  // to a refused play.
  EXPECT_EQ(view->buttonText, std::nullopt);
  EXPECT_TRUE(view->closeDisabled);
  EXPECT_EQ(TestTopView::last, nullptr);
}

TEST_F(MaintenanceTest, RefusedPlayExplainsWithTheLatestTimeAndOkCloses) {
  maintenance_->OnPlayNowPressed();  // not announced: nothing
  Step(3);
  EXPECT_EQ(TestDecisionView::last, nullptr);
  EXPECT_FALSE(maintenance_->MaintenanceEnabled());

  table_->inGame = true;
  // Both announcements arrive at a table, so they show top messages and no decision popup; the
  // second replaces the remembered time. Leaving the table then lets the popup below come from the
  // button press alone.
  server_->Restart(0, "21:30");
  server_->Restart(0, "22:00");
  table_->inGame = false;
  maintenance_->OnPlayNowPressed();
  Step(3);
  auto* view = TestDecisionView::last;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->message, "The server restarts at 22:00.");
  EXPECT_EQ(view->title, "BAKIM ÇALIŞMASI");
  EXPECT_EQ(view->buttonText, "OK");
  EXPECT_FALSE(view->closeDisabled);
  // The newest controller kept is the popup just opened, since controllers are kept in order of
  // creation.
  auto popup = std::dynamic_pointer_cast<controllers::BasicPopupController>(handler_.kept.back());
  ASSERT_NE(popup, nullptr);
  popup->OnCallToActionButtonPressed();
  Step(2);
  EXPECT_EQ(handler_.closed, std::vector<std::string>{"BasicPopupController"});
  EXPECT_FALSE(popup->ViewLoaded());
}

TEST_F(MaintenanceTest, AnUnsuccessfulAnnouncementIsLoggedAndChangesNothing) {
  GameLogProbe log;
  // A code other than 0 marks an unsuccessful message; the time in it is ignored, and the code 7
  // is added straight to the end of the log text.
  server_->Restart(7, "21:30");
  Step(3);
  EXPECT_FALSE(maintenance_->MaintenanceEnabled());
  EXPECT_EQ(TestDecisionView::last, nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "[MaintenanceController]::ServerRestartResponse is null or empty7"));
}

TEST_F(MaintenanceTest, ListensAppendedUntilUnloadedOrGone) {
  EXPECT_EQ(server_->indexes, std::vector<int>{-1});
  EXPECT_EQ(server_->Listeners(), 1u);
  // The fixture and handler_.kept each own the controller, so both references must go before it is
  // destroyed and its listener removed.
  maintenance_.reset();
  handler_.kept.clear();
  EXPECT_EQ(server_->Listeners(), 0u) << "a destroyed controller hears nothing more";
  // Reaches an empty list; a listener left behind would be called here on a destroyed controller.
  server_->Restart(0, "21:30");
}

class MobileUpdateTest : public NoticesTest {
 protected:
  std::shared_ptr<controllers::MobileUpdateController> updates_ =
      controllers::Controller::Make<controllers::MobileUpdateController>(&handler_, server_);
};

TEST_F(MobileUpdateTest, ForcedAndOptionalUpdatesOpenTheStorePageTheServerNames) {
  struct Case {
    const char* name;
    MobileUpdateKind kind;
    std::optional<std::string> second;
  };
  for (const Case& c : {Case{"forced", MobileUpdateKind::Force, std::nullopt},
                        Case{"optional", MobileUpdateKind::Optional, "LATER"}}) {
    SCOPED_TRACE(c.name);
    // The last view and the opened links outlast a round, so they are cleared; otherwise the
    // optional case could pass on what the forced one left.
    TestWelcomeView::last = nullptr;
    urls_->Clear();
    server_->Update(c.kind, 0, "A new version is here", "https://store.example/kavrik");
    Step(3);
    auto* view = TestWelcomeView::last;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->message, "A new version is here");
    EXPECT_EQ(view->firstText, "CONTINUE");
    EXPECT_EQ(view->secondText, c.second);
    // The second button is enabled for the optional update alone, where it reads LATER.
    EXPECT_EQ(view->secondButtonEnabled, c.second.has_value());
    // Runs the callback behind CONTINUE, which opens the link carried by the notice.
    view->first();
    EXPECT_EQ(urls_->Opened(), std::vector<std::string>{"https://store.example/kavrik"});
    EXPECT_TRUE(view->Object()->ActiveSelf()) << "the popup stays after the store opens";
    EXPECT_EQ(handler_.subs.back(), "WelcomePopUpController of MobileUpdateController");
  }
  // One listener was registered for each kind when the controller was made; the updates of the
  // loop added none.
  EXPECT_EQ(server_->indexes, (std::vector<int>{-1, -1}));
}

TEST_F(MobileUpdateTest, UnsuccessfulNoticesAreLoggedAndOpenNothing) {
  GameLogProbe log;
  // Both kinds get error code 3 and a usable link, so the missing popup is due to the code alone.
  server_->Update(MobileUpdateKind::Force, 3, "x", "https://store.example/kavrik");
  server_->Update(MobileUpdateKind::Optional, 3, "x", "https://store.example/kavrik");
  Step(3);
  EXPECT_EQ(TestWelcomeView::last, nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "[LoginController]::forceMobileUpdateResponse is not success."));
  EXPECT_TRUE(log.Has(LogLevel::Error, "[LoginController]::OptionalMobileUpdate is not success."));
  updates_.reset();
  handler_.kept.clear();
  EXPECT_EQ(server_->Listeners(), 0u);
}

}  // namespace
}  // namespace kavrik::app::testing
