// Table selection against the loopback game server: the opening behind its two answers, the
// join with the chosen type and toggles, the options sent on closing, and the failed openings.
#include <gtest/gtest.h>

#include "game/model/constants.h"
#include "meta/select_table/select_table_controller.h"
#include "net/protocol/session_messages.h"
#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {
namespace {

// Records what the controller shows and also plays the player's part: the controller reads the
// toggles back from the same fields, so a test changes a choice by writing to them.
class TestSelectTableView final : public app::testing::TestView, public ISelectTableUiView {
 public:
  // The view is created from a prefab during the opening, out of the test's reach, so it announces
  // itself here on Initialize. SetUp sets it to null so that no test sees the view of an earlier
  // one.
  inline static TestSelectTableView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void OnSelectTableUpdated(std::int64_t w, const std::shared_ptr<TableList>& tables, std::int64_t mn,
                            std::int64_t mx, bool autoBuy, bool atMax) override {
    wallet = w;
    // Each update replaces the list, so antes shows the latest order and not a sum of several
    // updates.
    antes.clear();
    for (const auto& table : *tables) antes.push_back(table->Ante);
    min = mn;
    max = mx;
    autoBuyIn = autoBuy;
    buyAtMax = atMax;
    ++updates;
  }
  bool GetBuyInToggleValue() const override { return autoBuyIn; }
  bool GetBuyAtMaxToggleValue() const override { return buyAtMax; }
  // No real amount is negative, so -1 tells a view that was never updated from one that was given
  // zero.
  std::int64_t wallet = -1, min = -1, max = -1;
  std::vector<std::int64_t> antes;
  bool autoBuyIn = false, buyAtMax = false;
  int updates = 0;
};

class TestJackpotFaqView final : public app::testing::TestView, public IJackpotFaqUiView {
 public:
  inline static TestJackpotFaqView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void SetLocalizedTextAreas(const std::string& h, const std::vector<TextArea>& a) override {
    header = h;
    areas = a;
  }
  // Keeps the pointer itself, not the contents, so that a test can check that it is the very same
  // list. Being null until this call, it also tells when the view has been filled.
  void SetTableProperties(const std::shared_ptr<TableList>& t) override { tables = t; }
  std::string header;
  std::vector<TextArea> areas;
  std::shared_ptr<TableList> tables;
};

class SelectTableTest : public LobbyTest {
 protected:
  // The two stored toggles start with different values, so mixing them up would show. They are
  // static and joining overwrites them, which is why they are set again for each test.
  void SetUp() override {
    LobbyTest::SetUp();
    TestSelectTableView::last = nullptr;
    TestJackpotFaqView::last = nullptr;
    platform::AssetLoader::Instance().RegisterPrefab(
        app::testing::ViewKey(app::views::UiViewName::SelectTable),
        [](platform::SceneObject& root) { root.AddComponent<TestSelectTableView>(); });
    platform::AssetLoader::Instance().RegisterPrefab(
        app::testing::ViewKey(app::views::UiViewName::JackpotFaq),
        [](platform::SceneObject& root) { root.AddComponent<TestJackpotFaqView>(); });
    game::model::Constants::SetAutoBuyIn(true);
    game::model::Constants::SetBuyInAtMax(false);
    selectTable_ = app::controllers::Controller::Make<SelectTableController>(nullptr);
  }
  // The controller goes before the base fixture, which holds the server and the overlay it works
  // with.
  void TearDown() override {
    selectTable_->Clear();
    selectTable_.reset();
    LobbyTest::TearDown();
  }

  // Code 0 is a successful answer and any other value used here is a refusal. The types keep the
  // order given, so a test can send them unsorted.
  static std::shared_ptr<net::protocol::TableTypesOutputInfoResponse> Tables(
      const std::vector<std::int64_t>& antes, int code = 0) {
    auto response = Response<net::protocol::TableTypesOutputInfoResponse>(code);
    response->TablePropertiesPrints =
        net::protocol::MakeList<net::protocol::Record<net::protocol::TablePropertiesPrint>>();
    for (std::int64_t ante : antes) {
      auto print = std::make_shared<net::protocol::TablePropertiesPrint>();
      print->Ante = ante;
      print->Id = ante;
      response->TablePropertiesPrints->push_back(print);
    }
    return response;
  }
  // The uid is a parameter because a profile of another player must be turned down.
  static std::shared_ptr<net::protocol::FetchUserProfileResponse> Wallet(std::int64_t uid,
                                                                         std::int64_t wallet) {
    auto response = Response<net::protocol::FetchUserProfileResponse>();
    response->UserProfile = std::make_shared<net::protocol::UserProfile>();
    response->UserProfile->User = std::make_shared<net::protocol::User>();
    response->UserProfile->User->Uid = uid;
    response->UserProfile->User->ChipsForWallet = wallet;
    return response;
  }

  // Opens the screen and answers its two requests; the result of the opening.
  std::optional<bool> Open(const std::shared_ptr<net::protocol::GameResponse>& tables,
                           const std::shared_ptr<net::protocol::GameResponse>& wallet) {
    // Empty until the callback comes, so a caller can tell an opening that never ended from one
    // that failed.
    std::optional<bool> result;
    selectTable_->CompositeOpen([&](bool ok) { result = ok; });
    EXPECT_TRUE(WaitForRequest<net::protocol::TableTypesOutputRequest>());
    Answer(tables);
    // A null wallet means that the opening should already end with the table types, so no profile
    // request is awaited.
    if (wallet != nullptr) {
      EXPECT_TRUE(WaitForRequest<net::protocol::FetchUserProfileRequest>());
      Answer(wallet);
    }
    PumpUntil([&] { return result.has_value(); });
    return result;
  }

  std::shared_ptr<SelectTableController> selectTable_;
};

TEST_F(SelectTableTest, OpensWithTheTypesInAscendingAnteAndTheStoredToggles) {
  // The types arrive as 300, 100, 200 and must reach the view sorted; the smallest and largest
  // ante, 100 and 300, are passed beside them.
  EXPECT_EQ(Open(Tables({300, 100, 200}), Wallet(kMyUid, 5'000)), std::optional<bool>(true));
  auto* view = TestSelectTableView::last;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->antes, (std::vector<std::int64_t>{100, 200, 300}));
  EXPECT_EQ(view->min, 100);
  EXPECT_EQ(view->max, 300);
  EXPECT_EQ(view->wallet, 5'000);
  EXPECT_TRUE(view->autoBuyIn);
  EXPECT_FALSE(view->buyAtMax);
  // Back at zero: whatever the opening showed over the screen has been hidden again.
  EXPECT_EQ(overlay_->count, 0);
}

TEST_F(SelectTableTest, JoiningSendsTheIndexPlusOneAndStoresBothToggles) {
  ASSERT_EQ(Open(Tables({100, 200, 300}), Wallet(kMyUid, 5'000)), std::optional<bool>(true));
  auto* view = TestSelectTableView::last;
  // Both toggles are turned against their stored values, so the request and the constants below
  // can only have taken them from the view.
  view->autoBuyIn = false;
  view->buyAtMax = true;
  // An index, not an id: 2 is the third table, and the request carries 3. The table's own Id, here
  // 300, is not what is sent.
  selectTable_->SetTableId(2);
  server_.ClearReceived();
  selectTable_->OnBuyInButtonPressed();
  ASSERT_TRUE(WaitForRequest<net::protocol::JoinTableRequest>());
  // Taking the front is valid because the ASSERT above has seen at least one such request.
  const auto join = RequestsOf<net::protocol::JoinTableRequest>().front();
  EXPECT_EQ(join->TableTypeId, 3);
  EXPECT_FALSE(join->AutoBuyIn);
  EXPECT_TRUE(join->BuyInAtMax);
  EXPECT_FALSE(game::model::Constants::AutoBuyIn());
  EXPECT_TRUE(game::model::Constants::BuyInAtMax());
  EXPECT_EQ(overlay_->count, 1) << "the lobby hides it once the join is answered";
}

TEST_F(SelectTableTest, ClosingSendsTheGameOptionsEvenUnchanged) {
  ASSERT_EQ(Open(Tables({100}), Wallet(kMyUid, 10)), std::optional<bool>(true));
  server_.ClearReceived();
  selectTable_->SetBuyInOnClosed();
  ASSERT_TRUE(WaitForRequest<net::protocol::UpdateGameOptionsRequest>());
  const auto options = RequestsOf<net::protocol::UpdateGameOptionsRequest>().front();
  // The values are the ones from SetUp; nobody touched the toggles, and the request is sent all
  // the same.
  EXPECT_TRUE(options->AutoBuyIn);
  EXPECT_FALSE(options->BuyInAtMax);
}

// The lobby refreshes the wallet as it comes back from another screen; that answer may arrive while
// the table selection waits for its types, and must not end its opening.
TEST_F(SelectTableTest, AProfileAnswerThatComesBeforeTheTableTypesIsAnotherScreensAndTheOpeningGoesOn) {
  // Written out instead of using Open, as the early profile answers have to arrive between the
  // request for the types and its answer.
  std::optional<bool> result;
  selectTable_->CompositeOpen([&](bool ok) { result = ok; });
  ASSERT_TRUE(WaitForRequest<net::protocol::TableTypesOutputRequest>());
  // One answer is for the player himself and one for somebody else, and neither may count. The
  // wallet of 1 marks them, so the 5'000 at the end proves that the later answer was used.
  for (std::int64_t uid : {kMyUid, kMyUid + 7}) Answer(Wallet(uid, 1));
  Pump(5);
  // Still undecided: the early answers have neither completed the opening nor made it fail.
  EXPECT_FALSE(result.has_value());
  EXPECT_FALSE(Logged("[SelectTableController]:: TablePropertiesPrint + is null"));
  // Clearing here makes sure that the profile request awaited below was sent after the types came
  // in.
  server_.ClearReceived();
  Answer(Tables({100, 200}));
  ASSERT_TRUE(WaitForRequest<net::protocol::FetchUserProfileRequest>());
  Answer(Wallet(kMyUid, 5'000));
  PumpUntil([&] { return result.has_value(); });
  EXPECT_EQ(result, std::optional<bool>(true));
  ASSERT_NE(TestSelectTableView::last, nullptr);
  EXPECT_EQ(TestSelectTableView::last->wallet, 5'000);
}

TEST_F(SelectTableTest, AFailedAnswerNoTypesOrAnotherPlayerFailsTheOpening) {
  // A null wallet skips the profile step in Open, and a null logged leaves the log unchecked, as
  // for the other player's profile.
  struct Case {
    const char* name;
    std::shared_ptr<net::protocol::GameResponse> tables, wallet;
    const char* logged;
  };
  // The cases fail at different points. Refused types end the opening before a profile is
  // requested; an empty list does not, so that case still needs a wallet. The refused profile's
  // code, 3, is repeated at the end of its log line.
  const Case cases[] = {
      {"types refused", Tables({100}, 2), nullptr,
       "[SelectTableController] :OnSelectTableOutputInfo: TableTypesOutputInfoResponse is null"},
      {"profile refused", Tables({100}), Response<net::protocol::FetchUserProfileResponse>(3),
       "[SelectTableController]:: fetchUserProfile is null or empty! 3"},
      {"no types", Tables({}), Wallet(kMyUid, 10),
       "[SelectTableController]:: TablePropertiesPrint + is null"},
      {"another player", Tables({100}), Wallet(kMyUid + 7, 10), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.ClearReceived();
    EXPECT_EQ(Open(c.tables, c.wallet), std::optional<bool>(false));
    if (c.logged != nullptr) {
      EXPECT_TRUE(Logged(c.logged));
    }
    // A failed opening has to hide the overlay as well, or the player would be left behind it.
    EXPECT_EQ(overlay_->count, 0);
    // The controller is shared by the cases, so it is closed and given three frames before the
    // next opening.
    selectTable_->ForceToClose();
    Pump(3);
  }
}

TEST_F(SelectTableTest, TheJackpotFaqShowsTheSelectionsTablesAndTheConstantsInItsTexts) {
  // Set before the screen opens, so that the values are there when its texts are made.
  game::model::Constants::SetJackpotResetTime(125);
  game::model::Constants::SetNumberOfCheckedUsersToGiveJackpot(4);
  ASSERT_EQ(Open(Tables({200, 100}), Wallet(kMyUid, 10)), std::optional<bool>(true));
  selectTable_->OnJackpotFAQPressed();
  // Waits for the tables too: the view announces itself on Initialize, before it has been given
  // its contents.
  ASSERT_TRUE(PumpUntil(
      [] { return TestJackpotFaqView::last != nullptr && TestJackpotFaqView::last->tables != nullptr; }));
  auto* faq = TestJackpotFaqView::last;
  // Compares pointers: the screen gets the selection's own list, already sorted, and not a second
  // one with equal entries.
  EXPECT_EQ(faq->tables, selectTable_->Tables()) << "the same list object";
  EXPECT_EQ(faq->header, "[jackpot_faq_header]");
  ASSERT_EQ(faq->areas.size(), 3U);
  EXPECT_EQ(faq->areas[0].Header, "[jackpot_faq_jackpot_header]");
  EXPECT_EQ(faq->areas[2].Header, "[jackpot_faq_reset_header]");
}

TEST(SelectTableArrangeTest, SortsByAnteWithTheExchangeRule) {
  TableList tables;
  for (std::int64_t ante : {500, 100, 300, 100, 200}) {
    auto print = std::make_shared<net::protocol::TablePropertiesPrint>();
    print->Ante = ante;
    // The id is the place in the incoming order, which lets the result show where each table came
    // from.
    print->Id = static_cast<std::int64_t>(tables.size());
    tables.push_back(print);
  }
  SelectTableController::ArrangeByAnte(tables);
  std::vector<std::int64_t> antes, ids;
  for (const auto& t : tables) {
    antes.push_back(t->Ante);
    ids.push_back(t->Id);
  }
  EXPECT_EQ(antes, (std::vector<std::int64_t>{100, 100, 200, 300, 500}));
  // The ids follow the antes to their new places: 100 came in at 1 and 3, 200 at 4, 300 at 2 and
  // 500 at 0. The two tables with equal antes stay in the order in which they arrived.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 3, 4, 2, 0}));
}

}  // namespace
}  // namespace kavrik::meta::testing
