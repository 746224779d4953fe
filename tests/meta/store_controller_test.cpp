// The store controller with its real view against a loopback game server and a loopback REST
// server: the chip packs' order and marks, the openings and their tracking, a purchase from the
// press to the chip flight with every way it can end, the rewarded ads and their collect, and the
// popup queue after a failed "ad/info".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/controllers/ui_queue_manager.h"
#include "tests/meta/store_fixture.h"

namespace kavrik::meta::testing {
namespace {

using app::ads::RewardedAdResult;
using payments::PurchaseFailedErrorType;

// Gives the product codes in the order of the tiles. A pack without a code gives an empty string,
// so the list stays as long as the row of tiles.
std::vector<std::string> Order(const std::vector<StoreItemUiView*>& tiles) {
  std::vector<std::string> codes;
  codes.reserve(tiles.size());

  for (const auto* tile : tiles)
    codes.push_back(tile->PurchasableItem()->PurchasableItem->ProductCode.value_or(""));
  return codes;
}

// Packs of equal price keep their catalogue order: B and D both cost 9.99 and B stays ahead. The
// first tile is the best deal. The popular mark falls on the third tile, or on the last when there
// are fewer: C in B, D, C, A, E, and A when only B and A are shown.
TEST_F(StoreTest, PacksAreShownDearestFirstWithTheBestDealAndMostPopularMarks) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, double>> catalogue;
    std::vector<std::string> order;
    std::string bestDeal, popular;
  };
  const Case cases[] = {
      {"five packs, two alike in price",
       {{"A", 1.99}, {"B", 9.99}, {"C", 4.99}, {"D", 9.99}, {"E", 0.99}},
       {"B", "D", "C", "A", "E"},
       "B",
       "C"},
      {"one pack has both marks", {{"A", 1.99}}, {"A"}, "A", "A"},
      {"two packs", {{"A", 1.99}, {"B", 4.99}}, {"B", "A"}, "B", "A"},
      {"three packs", {{"A", 1.99}, {"B", 4.99}, {"C", 0.99}}, {"B", "A", "C"}, "B", "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<const payments::PurchasableItem>> items;
    for (const auto& [code, price] : c.catalogue) items.push_back(Pack(code, price));
    Catalogue(items);
    ASSERT_NE(OpenStore(NavigationType::Chips, false), nullptr);
    const auto tiles = Tiles();
    EXPECT_EQ(Order(tiles), c.order);
    for (const auto* tile : tiles) {
      const auto& data = *tile->PurchasableItem();
      const std::string code = data.PurchasableItem->ProductCode.value_or("");
      // Both marks are compared on each tile, so a mark missing from its pack and a mark on a
      // second pack fail alike.
      EXPECT_EQ(data.IsExpensive(), code == c.bestDeal) << code;
      EXPECT_EQ(data.IsPopular(), code == c.popular) << code;
    }
    // Closed after each case, so the next one opens the store afresh on its own catalogue.
    store_->ForceToClose();
  }
  EXPECT_TRUE(crash_->notes.empty());
}

TEST_F(StoreTest, AnEmptyCatalogueReportsOnceAndFailsTheOpening) {
  bool failedReported = false;
  store_->Open(DirectoryPage::Lobby, DirectoryPage::StoreButton, NavigationType::Chips, false, {});
  // Waits for the failed result in the log as well as for the view, because the view exists even
  // though the opening fails.
  ASSERT_TRUE(PumpUntil([&] {
    return View() != nullptr &&
           LoggedAmong({"[CompositeController]::[StoreController]:OpenedResult=False"}).size() == 1;
  }));
  failedReported = true;
  EXPECT_TRUE(failedReported);
  EXPECT_TRUE(Tiles().empty());
  EXPECT_EQ(crash_->notes,
            std::vector<std::string>{
                "Purchase Catalog Empty Error: PurchasableItems count is 0! (eg. empty catalog etc.)"});
  EXPECT_EQ(CountLogged("[StoreController]::OrderPurchasableItems: PurchasableItems count is 0!"), 1);
  // The failed opening must not be followed by a successful one, and the overlay must not be left
  // up over an empty store.
  EXPECT_EQ(CountLogged("[CompositeController]::[StoreController]:OpenedResult=True"), 0);
  EXPECT_EQ(overlay_->count, 0);
}

// The number decides the place in the popup queue, and the lower one goes first: 1004 for the chip
// and premium-coin tabs, 1007 for the free tab.
TEST_F(StoreTest, TheFreeTabQueuesBehindTheOtherTabsAndTheChipsTabNeverAsksForOffers) {
  store_->SetReadyToOpen(DirectoryPage::Lobby, DirectoryPage::W2EButton, NavigationType::Free, true);
  EXPECT_EQ(store_->Priority(), 1007);
  for (const NavigationType tab : {NavigationType::Chips, NavigationType::KpCoin}) {
    store_->SetReadyToOpen(DirectoryPage::Lobby, DirectoryPage::StoreButton, tab, false);
    EXPECT_EQ(store_->Priority(), 1004);
  }
  // The calls above put the store into the shared popup queue; it is emptied so that the opening
  // below does not start with the store still waiting there.
  app::controllers::UiQueueManager::ResetForTests();

  Catalogue({Pack("A", 1.99)});
  StoreUiView* view = OpenStore(NavigationType::Chips, false);
  ASSERT_NE(view, nullptr);
  // Gives a late request time to go out, so the empty list of web calls below means that none was
  // made and not that none was made yet.
  Pump(20);
  EXPECT_TRUE(WebCalls().empty());
  const auto& tabs = view->Navigations();
  EXPECT_FALSE(tabs[0].ButtonTab.Get()->GetSceneObject().ActiveSelf());
  const auto holder = tabs[1].NavigationIconHolder.Get()->AnchoredPosition();
  EXPECT_FLOAT_EQ(holder.x, 15.0f);
  EXPECT_FLOAT_EQ(holder.y, 0.0f);
  EXPECT_TRUE(tabs[1].GoTab.Get()->ActiveSelf());
  EXPECT_EQ(Lines("view 1/25"), 1);  // opened from the lobby's store button
  // The premium-coin tab builds nothing and stays unselected.
  view->OnPressedTabNavigationButton(NavigationType::KpCoin);
  EXPECT_EQ(view->CurrentNavigation(), NavigationType::Chips);
  EXPECT_EQ(Tiles().size(), 1u);
}

class StorePurchaseTest : public StoreTest {
 protected:
  // The player starts with 1000 chips, so buying "big" has to end at 1000 + 1500000 = 1501000, the
  // amount the purchase test sends. A failed opening returns null for the caller to assert on.
  StoreUiView* OpenWithPacks() {
    Catalogue({Pack("small", 0.99, 50000), Pack("big", 9.99, 1500000)});
    StoreUiView* view = OpenStore(NavigationType::Chips, false);
    if (view != nullptr) view->SetUserChips(1000);
    return view;
  }
  // Returns the first tile with this code, or null when no tile has it.
  StoreItemUiView* TileOf(const std::string& code) {
    for (auto* tile : Tiles()) {
      if (tile->PurchasableItem()->PurchasableItem->ProductCode == code) return tile;
    }
    return nullptr;
  }
  // Presses the pack's buy button as the player would.
  void Buy(const std::string& code) {
    StoreItemUiView* tile = TileOf(code);
    // An assertion in a helper ends only the helper: the failure is recorded, but the calling test
    // goes on past Buy.
    ASSERT_NE(tile, nullptr);
    auto* button = tile->GetSceneObject().GetComponentInChildren<app::ScaleButton>(true);
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
  }
  // One usable button is enough to return false, so a false result does not prove that every
  // button is unlocked. With no tiles the result is true, so this says something only once packs
  // are shown.
  bool Locked() {
    for (auto* tile : Tiles()) {
      auto* button = tile->GetSceneObject().GetComponentInChildren<app::ScaleButton>(true);
      if (button->Interactable()) return false;
    }
    return true;
  }
};

TEST_F(StorePurchaseTest, ASimulatedPurchaseFliesThePackOnTheChipUpdateAndEndsProgressOnce) {
  // With the simulation store the purchase completes inside the press itself, so everything up to
  // the finished transaction can be checked right after Buy, without pumping.
  purchaser_->UseSimulationStore(purchaser_);
  StoreUiView* view = OpenWithPacks();
  ASSERT_NE(view, nullptr);
  overlay_->Show(30);  // another screen's wait, which the store must leave up
  Buy("big");
  EXPECT_EQ(purchaser_->bought, std::vector<std::string>{"com.kavrik.big"});
  EXPECT_EQ(Lines("click com.kavrik.big"), 1);
  // The simulation store completed it and the payments service validated it; the transaction is
  // finished, and the overlay and the locked buttons wait for the chips.
  ASSERT_EQ(purchaser_->service->validated.size(), 1u);
  const std::string transaction = purchaser_->service->validated[0].Purchase()->TransactionId;
  EXPECT_EQ(purchaser_->finished, std::vector<std::string>{transaction});
  EXPECT_EQ(Lines("complete com.kavrik.big"), 1);
  EXPECT_EQ(Lines("transaction com.kavrik.big " + transaction), 1);
  // One count belongs to the other screen and one to the store. The chips take down only the
  // store's own, which leaves 1.
  EXPECT_EQ(overlay_->count, 2);
  EXPECT_TRUE(Locked());

  Answer(ChipChange(1501000));
  ASSERT_TRUE(PumpUntil([&] { return view->CurrentUserChip() == 1501000; }));
  EXPECT_EQ(overlay_->count, 1);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(CountLogged("[StoreController]::OnChipChangeForMyUserResponse: New chips amount: 1501000"), 1);
  // Neither the fallback timer nor a stray chip update lowers the other screen's overlay.
  Wait(11.0);
  Answer(ChipChange(1502000));
  // The overlay count should not change here, so it cannot be waited for; this log line shows that
  // the second update has been handled.
  ASSERT_TRUE(PumpUntil([&] {
    return Logged("[StoreController]::OnChipChangeForMyUserResponse: LastPurchasableItem is null!");
  }));
  EXPECT_EQ(overlay_->count, 1);
}

// The waits bracket the limit: after 9.5 s the overlay and the lock must still be there, and after
// 10.5 s both must be gone. No chip update is sent in this test.
TEST_F(StorePurchaseTest, WithoutTheChipUpdateTheOverlayComesDownAfterTenSeconds) {
  ASSERT_NE(OpenWithPacks(), nullptr);
  Buy("small");
  purchaser_->Complete("tx-2");
  Wait(9.5);
  EXPECT_EQ(overlay_->count, 1);
  EXPECT_TRUE(Locked());
  Wait(1.0);
  EXPECT_EQ(overlay_->count, 0);
  EXPECT_FALSE(Locked());
}

TEST_F(StorePurchaseTest, ACompletionWithoutItsPackEndsProgressAtOnceAndStillFinishes) {
  ASSERT_NE(OpenWithPacks(), nullptr);
  Buy("small");
  // Finishing the transaction is made to fail, so the end of progress must not depend on its
  // success. The attempt itself is still expected in the finished list.
  purchaser_->finishSucceeds = false;
  purchaser_->Complete("tx-3", false);
  EXPECT_EQ(overlay_->count, 0);
  EXPECT_EQ(purchaser_->finished, std::vector<std::string>{"tx-3"});
  EXPECT_TRUE(Logged("[StoreController]::CreateUnknownPurchaseSuccessDialog"));
  // Unlike a purchase that still has its pack, this one writes no transaction line to the journal.
  EXPECT_EQ(Lines("transaction"), 0);
}

// The note is made of a prefix chosen by the error, the error's name and the store's message after
// " | $". The version error has a prefix of its own. One opening serves both cases, so the second
// press relies on the first failure having unlocked the buttons.
TEST_F(StorePurchaseTest, AFailedPurchaseNamesItsErrorAndOffersThePurchaseCanceledPopup) {
  struct Case {
    PurchaseFailedErrorType error;
    std::string note;
  };
  const Case cases[] = {
      {PurchaseFailedErrorType::GooglePlayVersionTooOld,
       "Purchase Failed - Google Play Version Error: GooglePlayVersionTooOld | $too old"},
      {PurchaseFailedErrorType::PurchaseError, "Purchase Failed Error: PurchaseError | $too old"},
  };
  ASSERT_NE(OpenWithPacks(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    crash_->notes.clear();
    // Without this, the popup line of the first case would satisfy the wait of the second at once,
    // before its own popup had come.
    journal_.clear();
    Buy("small");
    purchaser_->Fail(c.error, "too old");
    EXPECT_EQ(crash_->notes, std::vector<std::string>{c.note});
    EXPECT_EQ(overlay_->count, 0);
    EXPECT_FALSE(Locked());
    // The popup arrives some frames later, while the overlay and the lock are checked straight
    // after the failure, with no pumping.
    ASSERT_TRUE(PumpUntil([&] { return Lines("popup") == 1; }));
    EXPECT_EQ(journal_.back(), "popup [purchase_canceled_popup_title] / [purchase_failed_text]");
  }
}

TEST_F(StorePurchaseTest, CancelWarningAndRestoreEndProgressWhilePendingKeepsIt) {
  struct Case {
    std::string kind;
    bool ends;
    std::string line;
  };
  // A purchase that is pending or waits for approval is not over, so the overlay and the lock
  // stay. The other four kinds end it and release both.
  const Case cases[] = {
      {"cancelled", true, "[StoreController]::OnPurchaseCancelled: "},
      {"warning", true, "[StoreController]::OnPurchaseWarningOccurred: "},
      {"restored", true, "[StoreController]::CreateReclaimSuccessDialog"},
      {"reclaim failed", true, "[StoreController]::CreateReclaimFailureDialog"},
      {"pending", false, "[StoreController]::OnPurchasePending: "},
      {"approval", false, "[StoreController]::OnPurchasePendingApprovalOccurred: "},
  };
  ASSERT_NE(OpenWithPacks(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    overlay_->Reset();
    Buy("small");
    purchaser_->Raise(c.kind);
    EXPECT_EQ(overlay_->count, c.ends ? 0 : 1);
    EXPECT_EQ(Locked(), !c.ends);
    const auto messages = capture_->Messages();
    // Compared by the start of the message, since some of these lines go on with text that depends
    // on the event.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [&](const auto& m) { return m.rfind(c.line, 0) == 0; }));
    purchaser_->Raise("warning");  // ends whatever is left before the next case
  }
}

// Both modes end inside the press: nothing is pumped between Buy and the checks. The exception
// must not leave the click handler, or the test would stop there.
TEST_F(StorePurchaseTest, APurchaseRefusedBeforeItStartsOrEndingInAnExceptionUnlocksAtOnce) {
  ASSERT_NE(OpenWithPacks(), nullptr);
  for (const auto mode : {TestPurchaser::Mode::Refuse, TestPurchaser::Mode::Throw}) {
    SCOPED_TRACE(static_cast<int>(mode));
    purchaser_->mode = mode;
    Buy("small");
    EXPECT_EQ(overlay_->count, 0);
    EXPECT_FALSE(Locked());
  }
  // Read after both modes, so the single note also shows that a plain refusal reports nothing.
  EXPECT_EQ(crash_->notes, std::vector<std::string>{"PurchaseItemException: store broke"});
}

TEST_F(StorePurchaseTest, ClearLetsGoOfThePurchaserAndTheServer) {
  // The store is not opened in this test, so its completion handler is already in place before any
  // opening. Clear has to remove it, or the purchaser would go on calling a store that was
  // cleared.
  EXPECT_EQ(purchaser_->CompletedHandlers(), 1u);
  store_->Clear();
  EXPECT_EQ(purchaser_->CompletedHandlers(), 0u);
}

// ---- Rewarded ads ----

constexpr const char* kOffers = R"({"ads":[
  {"type":"watch_and_earn_lobby_chips","status":"available","countdown":0,"reward":{"type":"chips","amount":5000}},
  {"type":"watch_and_earn_lobby_ticket","status":"available","countdown":0,"reward":{"type":"ticket","amount":5}}]})";

class StoreAdsTest : public StoreTest {
 protected:
  StoreUiView* OpenFree() {
    // The reply is set before the opening, because opening the free tab is what asks the server
    // for the offers.
    adInfo_ = {200, kOffers, {}, {}, false};
    return OpenStore(NavigationType::Free, true, DirectoryPage::Lobby, DirectoryPage::W2EButton);
  }
  void Watch(std::size_t tile) {
    // The index follows the order of the offers, so 0 is the chips ad. An index past the last tile
    // throws instead of reading outside the list.
    auto* button = Tiles().at(tile)->GetSceneObject().GetComponentInChildren<app::ScaleButton>(true);
    button->onClick.Invoke();
  }
};

TEST_F(StoreAdsTest, EachAdOutcomeEndsInItsPopupOrCollect) {
  struct Case {
    RewardedAdResult result;
    std::vector<std::string> lines;  // the journal after the ad's click
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {RewardedAdResult::NotLoaded,
       {"popup [popup_ads_FailedToShowEvent_title] / [popup_ads_FailedToShowEvent_body]"},
       {}},
      {RewardedAdResult::Failed,
       {"popup [popup_ads_FailedToShowEvent_title] / [popup_ads_FailedToShowEvent_body]"},
       {}},
      {RewardedAdResult::Cancelled,
       {"ad 3 2", "popup [popup_ads_RewardedCancelled_title] / [popup_ads_RewardedCancelled_body]"},
       {}},
      {RewardedAdResult::IdfaAuthorizationError,
       {"popup [popup_ads_FailedToShowEvent_title] / [popup_ads_FailedToShowEvent_body]"},
       {"IDFA Authorization Error: StoreController-ShowRewardedVideo"}},
  };
  ASSERT_NE(OpenFree(), nullptr);
  EXPECT_EQ(Lines("ad 3 0") + Lines("ad 4 0") + Lines("ad 5 0"), 3);  // the three placements seen
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    journal_.clear();
    crash_->notes.clear();
    ads_->results = {c.result};
    Watch(0);
    ASSERT_TRUE(PumpUntil([&] { return Lines("popup") == 1; }));
    // The click line comes first in every case, so it is added here and left out of the table. The
    // whole journal is then compared, which checks the order and rules out further lines.
    std::vector<std::string> expected = {"ad 3 1"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(journal_, expected);
    EXPECT_EQ(crash_->notes, c.notes);
  }
  const auto requests = web_.Requests();
  // Looks at the requests of all four cases together: an ad that was not watched to its reward
  // must never ask the server to collect one.
  EXPECT_TRUE(std::none_of(requests.begin(), requests.end(),
                           [](const auto& r) { return r.target.find("ad/collect") != std::string::npos; }));
}

TEST_F(StoreAdsTest, ARewardedAdCollectsSchedulesItsReminderAndRedrawsOnlyItsTile) {
  ASSERT_NE(OpenFree(), nullptr);
  const auto before = Tiles();
  ASSERT_EQ(before.size(), 2u);
  // The server answers that the limit is reached and gives 3725 seconds, which is 1 hour, 2
  // minutes and 5 seconds, until the next reward. The reminder must be scheduled for exactly that
  // many seconds.
  adCollect_ = {200,
                R"({"ad":{"type":"watch_and_earn_lobby_chips","status":"limit_exceeded","countdown":3725,
                   "next_reward":{"type":"chips","amount":6000}}})",
                {},
                {},
                false};
  ads_->results = {RewardedAdResult::Rewarded};
  Watch(0);
  // The reminder depends on the countdown in the reply, so once it is scheduled the collect
  // request has been answered and can be examined.
  ASSERT_TRUE(PumpUntil([&] { return !notifications_->scheduled.empty(); }));
  const auto requests = web_.Requests();
  const auto collects = std::count_if(requests.begin(), requests.end(), [](const auto& r) {
    return r.method == "POST" && r.target.find("/ad/collect") == 0;
  });
  EXPECT_EQ(collects, 1);
  // Takes the last request as the collect, so this also fails if the store asks for the whole
  // offer list again afterwards.
  const auto& collect = requests.back();
  EXPECT_NE(collect.body.find(R"({"type":"watch_and_earn_lobby_chips"})"), std::string::npos) << collect.body;
  EXPECT_EQ(notifications_->scheduled.front().id, 900003);
  EXPECT_EQ(notifications_->scheduled.front().seconds, 3725);
  // Compares pointers: the tiles must be the same objects in the same order. The first one changes
  // its status in place and the second keeps the one it had.
  EXPECT_EQ(Tiles(), before);  // the same two tiles
  EXPECT_EQ(Tiles()[0]->FreeTabItem()->AdInfo.Status(), net::rest::AdStatus::LimitExceeded);
  EXPECT_EQ(Tiles()[1]->FreeTabItem()->AdInfo.Status(), net::rest::AdStatus::Available);
  EXPECT_EQ(Lines("ad 3 2"), 1);
}

// The screen the popup queue opens its popups over, and a popup that notes its opening.
class QueueParent final : public app::controllers::Controller {
 public:
  explicit QueueParent() : Controller(nullptr) {}
  void LoadView() override { RequestView<app::views::IUiView>(app::views::UiViewOperation::CreateLobbyView); }
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}
};
class NextPopup final : public app::controllers::QueueableController {
 public:
  NextPopup() : QueueableController(nullptr) {}
  // One more than the free tab's 1007, so this popup waits behind the store even when it was
  // queued first.
  int Priority() const override { return 1008; }
  void LoadView() override {
    // Written when the view is requested, so the journal shows that the queue got as far as this
    // popup, whatever becomes of its view.
    Note("next popup opens");
    RequestView<app::views::IUiView>(app::views::UiViewOperation::CreateLobbyView);
  }
  void OnViewLoaded() override {}
  void OnViewUnloaded() override {}
};

TEST_F(StoreAdsTest, AFailedOfferListClosesTheQueuedStoreAndTheQueueMovesOn) {
  auto parent = app::controllers::Controller::Make<QueueParent>();
  parent->Open();
  ASSERT_TRUE(PumpUntil([&] { return parent->ViewLoaded(); }));
  auto& queue = app::controllers::UiQueueManager::Instance();
  queue.SetParentController(parent);
  auto next = app::controllers::Controller::Make<NextPopup>();
  queue.Enqueue(*next);
  adInfo_ = {500, R"({"error":{"code":7}})", {}, {}, false};
  store_->SetReadyToOpen(DirectoryPage::Lobby, DirectoryPage::W2EButton, NavigationType::Free, true);
  queue.ShowNext();
  // ShowNext is called only once, for the store. The second popup can open only if the store,
  // after the failed reply, closes itself and lets the queue go on.
  ASSERT_TRUE(PumpUntil([&] { return Lines("next popup opens") == 1; }));
  EXPECT_FALSE(store_->IsActive());
  EXPECT_EQ(store_->UiView(), nullptr);
  EXPECT_EQ(overlay_->count, 0);
  // The queue is shared between tests, while the parent and the popup end with this one, so it is
  // emptied before they go.
  queue.Clear();
}

}  // namespace
}  // namespace kavrik::meta::testing
