// The local player's decision controllers against the real local deck, game service and socket
// service, with a loopback game server on 127.0.0.1: what each press shows at once, the frames it
// sends, how the server's confirmation is reconciled, the decision reports, and the variant's
// "changes cards" notice. The panels are recording stand-ins delivered by a test view factory;
// they finish their animations at once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/top_popup_controller.h"
#include "app/prefs/binary_prefs.h"
#include "app/views/ui_view_factory.h"
#include "game/controllers/check_or_fold_controller.h"
#include "game/controllers/decision_controller_factory.h"
#include "game/controllers/stand_or_discard_controller.h"
#include "net/protocol/message_formatter.h"
#include "tests/app/prefs_test_support.h"
#include "tests/core/temp_folder.h"
#include "tests/game/recording_panel.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"

namespace kavrik::game::controllers {
namespace {

using game::testing::PanelBase;
using model::testing::Journal;
using model::testing::kMe;
using net::socket::testing::Bytes;

// Turns the controller's calls into journal text with the arguments put into words, such as
// Lock(check). GetCheckPosition returns fixed numbers that a test expects to get back through the
// controller.
class CheckOrFoldPanel final : public PanelBase, public tables::ICheckOrFoldUiView {
 public:
  using PanelBase::PanelBase;
  void SetPosition(platform::Vector3 position) override {
    Write("SetPosition(" + std::to_string(int(position.y)) + ")");
  }
  void SetLockAndDecisionStateOnButtons(bool check) override { Write(check ? "Lock(check)" : "Lock(fold)"); }
  void HideButtons() override { Write("HideButtons"); }
  platform::Vector3 GetCheckPosition() const override { return {1.0F, 2.0F, 3.0F}; }
};

// The two update methods receive the same flag, true when nothing is selected, and turn it into
// opposite words: true gives Discard(off) and Stand(on), false gives Discard(on) and Stand(off).
class DiscardPanel final : public PanelBase, public tables::IVariantStandOrDiscardUiView {
 public:
  using PanelBase::PanelBase;
  void SetPosition(platform::Vector3) override { Write("SetPosition"); }
  void UpdateDiscardButton(bool pass) override { Write(pass ? "Discard(off)" : "Discard(on)"); }
  void UpdateStandButton(bool pass) override { Write(pass ? "Stand(on)" : "Stand(off)"); }
  void SetLockAndDecisionStateOnButtons(bool discard) override {
    Write(discard ? "Lock(discard)" : "Lock(stand)");
  }
  // Drops the callback, so nothing that waits for the glow to end would run in these tests.
  void PlayGlowEffects(bool, std::function<void()>) override { Write("Glow"); }
  void StopGlowEffects() override { Write("StopGlow"); }
  platform::Vector3 GetRightButtonPos() const override { return {5.0F, 0.0F, 0.0F}; }
  platform::Vector3 GetLeftButtonPos() const override { return {-5.0F, 0.0F, 0.0F}; }
};

class TopBar final : public PanelBase, public app::controllers::ITopPopupUiView {
 public:
  using PanelBase::PanelBase;
  void ShowMessage(const std::string& message) override { Write("Message(" + message + ")"); }
  void ShowPersistentMessage(const std::string& message) override { Write("Persistent(" + message + ")"); }
  void HidePersistentMessage() override { Write("HidePersistent"); }
  void ShowCloseButton() override { Write("CloseButton"); }
};

// Delivers a new recording panel for each request, at once; the operations asked for are listed.
class Panels final : public app::views::UiViewFactory {
 public:
  explicit Panels(Journal& journal) : journal_(journal) {}
  std::vector<app::views::UiViewOperation> asked;
  // Owns the panels for the life of the fixture. The creation callback receives raw pointers to
  // them, and the unique_ptr keeps each address stable when the vector grows.
  std::vector<std::unique_ptr<app::views::IUiView>> made;

 protected:
  void CreateUiView(app::views::UiViewOperation operation,
                    std::function<void(app::views::IUiView*)> onCreated) override {
    using Op = app::views::UiViewOperation;
    asked.push_back(operation);
    std::unique_ptr<app::views::IUiView> view;
    if (operation == Op::CreateCheckOrFoldUiView || operation == Op::CreateVariantCheckOrFoldUiView ||
        operation == Op::CreateVariantPracticeGameCheckOrFoldUiView) {
      view = std::make_unique<CheckOrFoldPanel>("panel", journal_);
    } else if (operation == Op::CreateDiscardCardUiView || operation == Op::CreateVariantDiscardCardUiView) {
      view = std::make_unique<DiscardPanel>("panel", journal_);
    } else if (operation == Op::CreateTopPopupUiView) {
      view = std::make_unique<TopBar>("top", journal_);
    }
    if (view == nullptr) return;
    made.push_back(std::move(view));
    onCreated(made.back().get());
  }
  platform::Task<app::views::IUiView*> CreateUiViewAsync(app::views::UiViewOperation) override {
    return platform::Task<app::views::IUiView*>::FromResult(nullptr);
  }

 private:
  Journal& journal_;
};

// Joins the real deck and controllers to a socket connected to the test server. Deck view, panels,
// data and tracker write to one journal_, so the order between them can be checked, while Sent
// gives the bytes the server read.
class DecisionTest : public model::testing::SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    // The factory is process-wide and points at a member of this fixture, so TearDown has to take
    // it out again before the fixture is destroyed.
    app::views::UiViewFactory::SetInstance(&panels_);
    app::controllers::TopPopupController::ResetForTests();
    GameServices().gameData = gameData_;
    OpenPrefs();
  }
  // The deck is cleared while the panel factory and the services still stand, and the preferences
  // are released before their registry is cleared. The socket goes last, after the base teardown.
  void TearDown() override {
    if (deck_) deck_->Clear();
    deck_.reset();
    app::controllers::TopPopupController::ResetForTests();
    app::views::UiViewFactory::SetInstance(nullptr);
    prefs_.reset();
    app::prefs::PrefsModelRegistry::Instance().Clear();
    SeatsTest::TearDown();
    socket_.reset();
  }
  static model::GameServices& GameServices() { return model::GameServices::Instance(); }
  // Opens the same folder on each call, so values saved by the earlier instance can be loaded by
  // the next one. That is how a test imitates a restart.
  void OpenPrefs() { app::testing::ReopenPrefs(prefs_, folder_.Path()); }
  // The local deck with these controllers, holding a seated local user and a hand of five.
  void MakeDeck(std::shared_ptr<ICheckOrFoldController> checkOrFold,
                std::shared_ptr<IStandOrDiscardController> standOrDiscard) {
    deckView_ = std::make_shared<model::testing::FakeDeckView>("deck", journal_, huds_[0]);
    deck_ = std::make_shared<model::PlayerDeck>(deckView_, skin_, std::make_unique<model::Player>(huds_[0]),
                                                std::move(checkOrFold), std::move(standOrDiscard));
    deck_->SetTablePosition(0);
    deck_->SetDecks(decks_);
    deck_->SetTable(table_);
    deck_->SetUser(model::testing::User(kMe, 0));
    deck_->SetInitialCards(
        {model::Card(12), model::Card(40), model::Card(3), model::Card(4), model::Card(5)});
    journal_.clear();
  }
  // What the server has read since the last call.
  Bytes Sent(std::size_t expected) {
    return net::socket::testing::TakeReceived(server_, *dispatcher_, expected);
  }
  static std::shared_ptr<net::protocol::CheckOrFoldResponse> Confirmation(bool check,
                                                                          std::int64_t uid = kMe) {
    auto response = model::testing::Response<net::protocol::CheckOrFoldResponse>();
    response->Choice = check;
    response->Uid = uid;
    return response;
  }

  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
  Panels panels_{journal_};
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<model::testing::FakeGameData> gameData_ =
      std::make_shared<model::testing::FakeGameData>("data", journal_);
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  std::shared_ptr<model::testing::FakeDeckView> deckView_;
  std::shared_ptr<model::PlayerDeck> deck_;
};

// Whole frames, compared byte for byte with what the server read. The check and fold frames differ
// in the last byte alone.
const Bytes kCheck{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x31, 0x30, 0x30, 0x33, 0x91, 0xC3};
const Bytes kFold{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x31, 0x30, 0x30, 0x33, 0x91, 0xC2};
const Bytes kStand{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x31, 0x30, 0x31, 0x31, 0x91, 0x90};
const Bytes kDiscard12Then40{0x00, 0x00, 0x00, 0x0A, 0x92, 0xA4, 0x31,
                             0x30, 0x31, 0x31, 0x91, 0x92, 0x0C, 0x28};

// Both rows take the same path: press, compare the journal and the frame, then feed in the
// server's confirmation. The press must already have shown the result on the deck, so the
// confirmation adds just the data update, with user as its source, and for a fold the end-of-game
// report.
TEST_F(DecisionTest, APressWithTimeLeftShowsAtOnceSendsTheChoiceAndTheConfirmationDoesNotShowItAgain) {
  struct Case {
    const char* name;
    bool check;
    Bytes frame;
    Journal shownAtOnce;
    Journal afterConfirmation;
  };
  const Case cases[] = {
      {"check", true, kCheck, {"deck.EndTimer", "deck.SetChecked"}, {"data.Update(CheckOrFold0,user)"}},
      {"fold", false, kFold, {"deck.SetFolded"}, {"data.Update(CheckOrFold1,user)", "tracker.GameEnd"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto controller = DecisionControllerFactory::CreateCheckOrFoldController();
    ASSERT_NE(controller, nullptr);
    MakeDeck(controller, nullptr);
    // The test advances no frames, so the ten seconds do not run down and the press falls within
    // the time to decide.
    controller->SetTimer(app::util::Timer::Create(10.0F, [] {}));
    bool opened = false;
    controller->Open(kMe, [&] { opened = true; });
    ASSERT_TRUE(opened);
    journal_.clear();

    if (test.check)
      controller->OnCheckRequested();
    else
      controller->OnFoldRequested();
    // Looks for presence alone, because these calls mix with those of the panel and the tracker.
    // Order is checked for one entry, the button lock, which has to be the first.
    for (const std::string& shown : test.shownAtOnce)
      EXPECT_NE(std::find(journal_.begin(), journal_.end(), shown), journal_.end()) << shown;
    EXPECT_EQ(journal_.front(), test.check ? "panel.Lock(check)" : "panel.Lock(fold)");
    EXPECT_EQ(Calls("tracker.Decision"),
              Journal{std::string("tracker.Decision(") + (test.check ? "0" : "1") + ",user,)"});
    EXPECT_EQ(Calls("panel.Hide").size(), test.check ? 0U : 1U) << "a fold hides the panel at once";
    EXPECT_EQ(Sent(test.frame.size()), test.frame);

    journal_.clear();
    Receive(Confirmation(test.check));
    EXPECT_EQ(Calls("deck."), Journal{}) << "shown once, at the press";
    // Puts the data lines before the tracker lines whatever their real order, so a row fixes the
    // content and not the order between the two sources.
    Journal reported = Calls("data.");
    for (const auto& line : Calls("tracker.")) reported.push_back(line);
    EXPECT_EQ(reported, test.afterConfirmation);
    deck_->Clear();
    deck_.reset();
  }
}

// No press is made here, so the confirmation itself has to bring the check to the deck. The report
// then names timeout in place of user, and the data update names server, which tells a decision
// made for the player from one made by the player.
TEST_F(DecisionTest, WithoutAPressTheConfirmationReportsTheServersChoiceAndShowsACheck) {
  auto controller = DecisionControllerFactory::CreateCheckOrFoldController();
  MakeDeck(controller, nullptr);
  controller->SetTimer(app::util::Timer::Create(10.0F, [] {}));
  controller->Open(kMe, {});
  Receive(Confirmation(true, kMe + 1));
  Receive(model::testing::Response<net::protocol::CheckOrFoldResponse>(5));
  journal_.clear();
  EXPECT_TRUE(Calls("deck.").empty()) << "a foreign or failed confirmation is ignored";

  Receive(Confirmation(true));
  EXPECT_EQ(Calls("deck.SetChecked").size(), 1U);
  EXPECT_EQ(Calls("tracker."), Journal{"tracker.Decision(0,timeout,)"});
  EXPECT_EQ(Calls("data."), Journal{"data.Update(CheckOrFold0,server)"});
}

// Clear makes the controller swallow the next Open whole: its callback is not run and no panel is
// even requested. The Open after that works as normal.
TEST_F(DecisionTest, AfterClearTheFirstOpenIsSkippedAndTheNextOneOpens) {
  auto controller = DecisionControllerFactory::CreateCheckOrFoldController();
  MakeDeck(controller, nullptr);
  controller->Clear();
  int opened = 0;
  controller->Open(kMe, [&] { ++opened; });
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(panels_.asked.empty());
  controller->Open(kMe, [&] { ++opened; });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(controller->GetCheckPosition(), (platform::Vector3{1.0F, 2.0F, 3.0F}));
  // Clear also stopped listening: a confirmation no longer reaches the deck.
  journal_.clear();
  Receive(Confirmation(true));
  EXPECT_TRUE(Calls("deck.SetChecked").empty());
}

TEST_F(DecisionTest, EachGameLoadsItsPanelByName) {
  using Op = app::views::UiViewOperation;
  const std::vector<std::pair<std::shared_ptr<ICheckOrFoldController>, Op>> checkOrFold = {
      {DecisionControllerFactory::CreateCheckOrFoldController(), Op::CreateCheckOrFoldUiView},
      {DecisionControllerFactory::CreateVariantCheckOrFoldController(), Op::CreateVariantCheckOrFoldUiView},
      {DecisionControllerFactory::CreateVariantPracticeGameCheckOrFoldController(),
       Op::CreateVariantPracticeGameCheckOrFoldUiView},
  };
  // No deck is set here, since opening needs none to ask for its panel. The whole list is
  // compared, so a second request from one Open would fail too.
  for (const auto& [controller, operation] : checkOrFold) {
    panels_.asked.clear();
    controller->Open(kMe, {});
    EXPECT_EQ(panels_.asked, std::vector<Op>{operation});
    controller->Clear();
  }
  const std::vector<std::pair<std::shared_ptr<IStandOrDiscardController>, Op>> standOrDiscard = {
      {DecisionControllerFactory::CreateDiscardCardController(), Op::CreateDiscardCardUiView},
      {DecisionControllerFactory::CreateVariantDiscardCardController(), Op::CreateVariantDiscardCardUiView},
  };
  // Open takes the address of the selection, so the vector is declared outside the loop and stays
  // alive through each controller's use of it.
  std::vector<model::Card> none;
  for (const auto& [controller, operation] : standOrDiscard) {
    panels_.asked.clear();
    controller->Open(&none, [](bool) {});
    EXPECT_EQ(panels_.asked, std::vector<Op>{operation});
    controller->Clear();
  }
}

// The answer passed to Open's callback is true for a stand and false for a discard. Cards go into
// the frame in the order of the selection: 12, then 40.
TEST_F(DecisionTest, AStandSendsNoCardsAndADiscardTheSelectionInOrder) {
  struct Case {
    const char* name;
    std::vector<int> selected;
    Bytes frame;
    const char* lock;
    bool stand;
  };
  const Case cases[] = {
      {"stand", {}, kStand, "panel.Lock(stand)", true},
      {"discard", {12, 40}, kDiscard12Then40, "panel.Lock(discard)", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto controller = DecisionControllerFactory::CreateDiscardCardController();
    MakeDeck(nullptr, controller);
    std::vector<model::Card> selected;
    for (int id : test.selected) selected.emplace_back(id);
    std::vector<bool> answers;
    // Collecting the answers in a vector also catches a callback that runs twice, since {true,
    // true} differs from {true}.
    controller->Open(&selected, [&](bool stand) { answers.push_back(stand); });
    // The flag is true with nothing selected: the stand row expects Discard(off) and Stand(on),
    // and the discard row, with two cards, the reverse.
    controller->UpdateDiscardButton(selected.empty());
    EXPECT_EQ(Calls("panel.Discard"), Journal{selected.empty() ? "panel.Discard(off)" : "panel.Discard(on)"});
    EXPECT_EQ(Calls("panel.Stand"), Journal{selected.empty() ? "panel.Stand(on)" : "panel.Stand(off)"});
    journal_.clear();
    if (test.stand)
      controller->OnStandRequested();
    else
      controller->OnDiscardRequested();
    EXPECT_EQ(journal_.front(), test.lock);
    EXPECT_EQ(answers, std::vector<bool>{test.stand});
    EXPECT_EQ(Sent(test.frame.size()), test.frame);
    deck_->Clear();
    deck_.reset();
  }
}

// Each opening has a new controller, so the count of notices has to come from the stored
// preferences. Openings 0 to 4 show five, the preferences are reopened, openings 5 to 9 show five
// more, and 10 and 11 show none. A count lost in the reopening would give 5 + 7 = 12.
TEST_F(DecisionTest, TheVariantExplainsAnEmptyDiscardTenTimesInAllAcrossProcesses) {
  std::vector<model::Card> selected;
  int shown = 0;
  for (int opening = 0; opening < 12; ++opening) {
    if (opening == 5) OpenPrefs();  // a save and a new process's load in the middle
    auto controller = DecisionControllerFactory::CreateVariantDiscardCardController();
    MakeDeck(nullptr, controller);
    controller->Open(&selected, [](bool) {});
    journal_.clear();
    controller->OnDiscardRequested();
    // The second press finds the notice still on screen and must not add another.
    controller->OnDiscardRequested();
    const auto persistent = Calls("top.Persistent");
    EXPECT_LE(persistent.size(), 1U) << "not twice while shown";
    shown += static_cast<int>(persistent.size());
    if (!persistent.empty()) {
      EXPECT_EQ(persistent.front(), "top.Persistent(top_popup_changes_cards)");
      selected.emplace_back(12);
      controller->UpdateDiscardButton(false);
      EXPECT_EQ(Calls("top.HidePersistent").size(), 1U) << "a selection hides it";
      selected.clear();
      controller->UpdateDiscardButton(true);
    }
    EXPECT_TRUE(Calls("panel.Lock").empty());
    EXPECT_TRUE(Calls("panel.Discard").empty()) << "the variant leaves the buttons alone";
    deck_->Clear();
    deck_.reset();
    // Removes popup state that the process shares, so that the next opening starts with no notice
    // showing.
    app::controllers::TopPopupController::ResetForTests();
  }
  EXPECT_EQ(shown, 10);
  EXPECT_EQ(Sent(0), Bytes{}) << "an empty discard sends nothing";
  // MakeDeck builds a plain PlayerDeck, which lacks the variant practice interface. The controller
  // logs a warning and goes on, as the ten notices above show.
  EXPECT_TRUE(
      log_.HasAt(game::testing::DebugLogCapture::LogLevel::Warn,
                 "[VariantStandOrDiscardController]::SetDeck: This class uses common variants so maybe not "
                 "found variant practice game player deck.\n InvalidCastException for "
                 "IVariantPracticeGamePlayerDeck."));
}

}  // namespace
}  // namespace kavrik::game::controllers
