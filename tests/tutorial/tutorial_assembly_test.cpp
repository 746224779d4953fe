// Building the tutorial: both factories start all 24 loads before anything is awaited, in the
// order the assembly gives, over loaders that hold every load back until the test lets them go;
// the built table has the player deck and seven remote decks at positions 0 to 7 with seat view k
// at deck k; the big bubble is closed before any controller exists; the controller is handed on
// only once it has opened; a failed load creates nothing and ends in the failure callback; the
// funnels hand out the registered factories; the page lists of both tutorials.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/factories/game_funnels.h"
#include "game/model/card_view_pool_handlers.h"
#include "platform/tasks/task_completion_source.h"
#include "tests/tutorial/tutorial_factory_fixture.h"
#include "tutorial/model/basic_tutorial_player_deck.h"
#include "tutorial/model/basic_tutorial_remote_deck.h"
#include "tutorial/pages/tutorial_page_table.h"

namespace kavrik::tutorial::testing {
namespace {

using app::views::UiViewOperation;
using game::factories::GameFunnelFactory;
using game::factories::GameFunnelSelector;
using game::factories::GameFunnelType;
using platform::Task;

// Loads wait for Release: each asked load is written down and its result held back.
class Gate {
 public:
  // The load passed in has already been started by the caller, since its argument is evaluated
  // before the call, so only the delivery is withheld. The name is written down at once, which
  // makes `asked` the order of the calls, and the returned task stays incomplete until Release
  // runs.
  template <typename T>
  Task<T> Hold(std::string name, Task<T> load) {
    asked.push_back(std::move(name));
    platform::TaskCompletionSource<T> held;
    // The closure's copy of `held` completes the very task returned below, so the code relies on
    // copies of a completion source sharing one task.
    pending_.push_back([held, load]() mutable {
      // The outcome reaches the caller through held; the continuation's own task carries nothing.
      (void)load.ContinueWith([held](const Task<T>& done) mutable {
        if (done.IsCompletedSuccessfully()) {
          // A void load has no Result to pass on, and a plain `if` would not compile for
          // Task<void>, so the branch is chosen at compile time.
          if constexpr (std::is_void_v<T>) {
            held.TrySetResult();
          } else {
            held.TrySetResult(done.Result());
          }
        } else {
          // Any outcome but success is passed on as this one error, so a test sees that a held
          // load failed but not the load's own message.
          held.TrySetException(std::make_exception_ptr(std::runtime_error("load failed")));
          (void)done.Exception();
        }
      });
    });
    return held.Task();
  }
  void Release() {
    // The list is emptied before the first closure runs. A continuation that asks for another load
    // then adds to a fresh list instead of the one being walked, and that load waits for the next
    // Release.
    for (auto& release : std::exchange(pending_, {})) release();
  }
  std::vector<std::string> asked;

 private:
  std::vector<std::function<void()>> pending_;
};

class HeldPool final : public game::model::CardViewPoolHandler {
 public:
  HeldPool(game::model::CardViewPoolHandler& real, Gate& gate) : real_(real), gate_(gate) {}
  Task<void> InitializePool() override { return gate_.Hold("InitializePool", real_.InitializePool()); }
  // Giving the pool back is not gated; it goes straight to the real handler and leaves nothing in
  // `asked`.
  void Release() override { real_.Release(); }

 private:
  game::model::CardViewPoolHandler& real_;
  Gate& gate_;
};

// Passes every call on to the real factory, which it does not own. The operations the tutorial
// build is expected to use go through the gate; the others are forwarded unrecorded, so a build
// that took an ordinary deck view instead of a tutorial one would miss an entry in the compared
// list.
class HeldViews final : public game::factories::ViewFactory {
 public:
  HeldViews(game::factories::ViewFactory& real, Gate& gate) : real_(real), gate_(gate) {}
  Task<game::tables::ITableView*> CreateTableView() override { return real_.CreateTableView(); }
  Task<game::tables::ITableView*> CreateTableViewForTutorial() override {
    return gate_.Hold("CreateTableViewForTutorial", real_.CreateTableViewForTutorial());
  }
  Task<game::tables::IDeckView*> CreateDeckView() override { return real_.CreateDeckView(); }
  Task<game::tables::IPlayerDeckView*> CreatePlayerDeckView() override {
    return real_.CreatePlayerDeckView();
  }
  Task<game::tables::IPlayerDeckSkinView*> CreatePlayerDeckSkinView() override {
    return gate_.Hold("CreatePlayerDeckSkinView", real_.CreatePlayerDeckSkinView());
  }
  Task<game::tables::IPlayerDeckView*> CreateTutorialPlayerDeckView() override {
    return gate_.Hold("CreateTutorialPlayerDeckView", real_.CreateTutorialPlayerDeckView());
  }
  Task<game::tables::IBasicTutorialRemoteDeckView*> CreateTutorialDeckView() override {
    // The failing path still records the request but returns a task that has already failed,
    // without waiting for Release, so the failure exists while the other loads are still held.
    if (failRemoteDeck) {
      gate_.asked.push_back("CreateTutorialDeckView");
      return Task<game::tables::IBasicTutorialRemoteDeckView*>::FromException(
          std::make_exception_ptr(std::runtime_error("no such asset")));
    }
    return gate_.Hold("CreateTutorialDeckView", real_.CreateTutorialDeckView());
  }
  Task<game::tables::IJackpotView*> CreateJackpotView() override {
    return gate_.Hold("CreateJackpotView", real_.CreateJackpotView());
  }
  Task<game::tables::IHandView*> CreateHand() override {
    return gate_.Hold("CreateHand", real_.CreateHand());
  }
  Task<game::tables::IVariantPracticeGameTableView*> CreateVariantPracticeGameTableView() override {
    return real_.CreateVariantPracticeGameTableView();
  }
  Task<game::tables::IVariantPracticeGamePlayerDeckView*> CreateVariantPracticeGamePlayerDeckView() override {
    return real_.CreateVariantPracticeGamePlayerDeckView();
  }
  Task<game::tables::IDarkView*> CreateVariantPracticeGameDarkView() override {
    return real_.CreateVariantPracticeGameDarkView();
  }
  // Read on each call, so once set it fails every remote deck asked for, not just the first.
  bool failRemoteDeck = false;

 private:
  game::factories::ViewFactory& real_;
  Gate& gate_;
};

class HeldUiViews final : public app::views::UiViewFactory {
 public:
  HeldUiViews(app::views::UiViewFactory& real, Gate& gate) : real_(real), gate_(gate) {}

 protected:
  // The callback form does nothing and never calls back; only the task form below is held and
  // recorded.
  void CreateUiView(UiViewOperation, std::function<void(app::views::IUiView*)>) override {}
  Task<app::views::IUiView*> CreateUiViewAsync(UiViewOperation operation) override {
    // The recorded name is the operation name from the placement data, which is why the expected
    // lists can spell UI views and table views alike.
    return gate_.Hold(std::string(app::views::PlacementOf(operation).operationName),
                      real_.CreateAsync<app::views::IUiView>(operation));
  }

 private:
  app::views::UiViewFactory& real_;
  Gate& gate_;
};

class TutorialAssemblyTest : public TutorialFactoryTest {
 protected:
  void SetUp() override {
    TutorialFactoryTest::SetUp();
    // The existing handler is fetched before the wrapper is made, so the wrapper forwards to the
    // real pool.
    realPool_ = game::model::CardViewPoolHandler::Instance();
    ASSERT_NE(realPool_, nullptr);
    pool_ = std::make_unique<HeldPool>(*realPool_, gate_);
    views_ = std::make_unique<HeldViews>(viewFactory_, gate_);
    uiViews_ = std::make_unique<HeldUiViews>(*factory_, gate_);
  }
  void TearDown() override {
    // The order matters: a remaining controller closes while its views and factory still exist,
    // then the factory goes and a frame passes before the wrappers it loaded through are
    // destroyed.
    if (const auto controller = Controller()) controller->ForceToClose();
    factory.reset();
    Frames(1);
    uiViews_.reset();
    // The shared instance is pointed back at the fixture's own factory, so the base teardown does
    // not work through the wrapper just destroyed.
    app::views::UiViewFactory::SetInstance(factory_.get());
    views_.reset();
    TutorialFactoryTest::TearDown();
    // Kept until the base teardown has ended, so anything that still reaches the pool through the
    // wrapper finds it alive.
    pool_.reset();
  }
  // Lets every held load go and steps the frames they take.
  void ReleaseLoads() {
    gate_.Release();
    Frames(5);
  }

  // Declared before the wrappers, which hold references to it, so it is destroyed after them.
  Gate gate_;
  game::model::CardViewPoolHandler* realPool_ = nullptr;
  std::unique_ptr<HeldPool> pool_;
  std::unique_ptr<HeldViews> views_;
  std::unique_ptr<HeldUiViews> uiViews_;
};

// Builds the request order both factories share; the four parameters are the names that differ
// between them. The count is 4 opening loads, 3 for seat 0, 2 for each of seats 1 to 7 and 3
// closing ones: 4 + 3 + 14 + 3 = 24.
std::vector<std::string> ExpectedLoads(const char* overlay, const char* seat, const char* small,
                                       const char* big) {
  std::vector<std::string> loads{"InitializePool", "CreateTableViewForTutorial", "CreateJackpotView",
                                 overlay};
  for (int k = 0; k < 8; ++k) {
    loads.emplace_back(seat);
    if (k == 0) {
      loads.emplace_back("CreateTutorialPlayerDeckView");
      loads.emplace_back("CreatePlayerDeckSkinView");
    } else {
      loads.emplace_back("CreateTutorialDeckView");
    }
  }
  for (const char* last : {small, big, "CreateHand"}) loads.emplace_back(last);
  return loads;
}

struct FactoryCase {
  const char* name;
  // A function rather than a ready factory, because the table is built during static
  // initialisation, before any fixture has set up what a factory needs.
  std::function<std::shared_ptr<factories::TutorialFactory>()> make;
  std::vector<std::string> loads;
};

const FactoryCase kFactories[] = {
    {"basic", [] { return std::make_shared<factories::BasicTutorialFactory>(); },
     ExpectedLoads("CreateBasicTutorialUiView", "CreatePlayerViewForBasicTutorial", "CreateSmallWomanBubble",
                   "CreateBigWomanBubble")},
    {"variant", [] { return std::make_shared<factories::VariantTutorialFactory>(); },
     ExpectedLoads("CreateVariantTutorialUiView", "CreatePlayerViewForVariantBasicTutorial",
                   "CreateVariantSmallWomanBubble", "CreateVariantBigWomanBubble")},
};

TEST_F(TutorialAssemblyTest, EveryLoadStartsBeforeAnyIsAwaitedAndTheTableIsWiredSeatBySeat) {
  for (const FactoryCase& c : kFactories) {
    SCOPED_TRACE(c.name);
    // The gate serves both rounds; without this the second comparison would still hold the first
    // factory's 24 names.
    gate_.asked.clear();
    factory = c.make();
    auto build = factory->CreateBasicTutorial();
    // Frames pass with the gate shut. A factory that awaited each load before asking for the next
    // would stand at one entry here.
    Frames(3);
    EXPECT_EQ(gate_.asked, c.loads) << "all 24 loads asked, in order, while none has delivered";
    EXPECT_FALSE(build.IsCompleted());

    ReleaseLoads();
    ASSERT_TRUE(build.IsCompletedSuccessfully());
    const auto& holder = build.Result();
    EXPECT_EQ(factory->TutorialController(), nullptr);
    EXPECT_EQ(Big().GetBubbleState(), views::BubbleState::Closed) << "hidden before any controller exists";

    ASSERT_EQ(holder->DecksModel()->GetCount(), 8);
    EXPECT_NE(std::dynamic_pointer_cast<model::BasicTutorialPlayerDeck>(holder->DecksModel()->Get(0)),
              nullptr);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE(k);
      const auto deck = holder->DecksModel()->Get(k);
      ASSERT_NE(deck, nullptr);
      EXPECT_EQ(deck->TablePosition(), k);
      if (k > 0) {
        EXPECT_NE(std::dynamic_pointer_cast<model::BasicTutorialRemoteDeck>(deck), nullptr);
      }
      // `at` throws on a list that is too short, so a missing seat fails the test instead of
      // reading past the end.
      const auto& seatView = factory->PlayerViews().at(static_cast<std::size_t>(k));
      // The remote list leaves out the player's deck, so seat k is found at k - 1: seat 1 at index
      // 0, seat 7 at index 6.
      const std::shared_ptr<game::tables::IDeckView> deckView =
          k == 0 ? std::shared_ptr<game::tables::IDeckView>(factory->PlayerDeckView())
                 : std::shared_ptr<game::tables::IDeckView>(
                       factory->RemoteDeckViews().at(static_cast<std::size_t>(k - 1)));
      EXPECT_EQ(deckView->TablePosition(), k);
      EXPECT_EQ(deckView->GetPlayerUiView(), seatView);
      EXPECT_EQ(seatView->TablePosition(), k);
      EXPECT_EQ(factory->TableView()->GetPlayerUiView(k), seatView);
    }
    // No controller was opened to give these back, so the holder and overlay are released by hand
    // before the next round builds its own.
    holder->Clear();
    factory->BasicTutorialUiView()->Release();
    factory.reset();
    Frames(1);
  }
}

TEST_F(TutorialAssemblyTest, TheControllerIsHandedOnOnlyOnceItHasOpenedOverTheLoadedOverlay) {
  factory = std::make_shared<factories::BasicTutorialFactory>();
  factory->SetOnFailed([this] { ++failures; });
  factory->CreateGameController(lobby, [this](std::shared_ptr<game::model::IGameController> controller) {
    created = std::move(controller);
  });
  Frames(3);
  EXPECT_EQ(factory->TutorialController(), nullptr) << "no controller before every view has loaded";
  ReleaseLoads();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created, std::dynamic_pointer_cast<game::model::IGameController>(factory->TutorialController()));
  EXPECT_NE(std::dynamic_pointer_cast<controllers::BasicTutorialController>(created), nullptr);
  EXPECT_EQ(failures, 0);
}

TEST_F(TutorialAssemblyTest, AFailedLoadIsLoggedCreatesNoControllerAndEndsInTheFailureCallback) {
  // Must be set before the build starts, because the deck loads are asked for inside
  // CreateGameController.
  views_->failRemoteDeck = true;
  factory = std::make_shared<factories::VariantTutorialFactory>();
  factory->SetOnFailed([this] { ++failures; });
  bool createdCalled = false;
  factory->CreateGameController(
      lobby, [&](const std::shared_ptr<game::model::IGameController>&) { createdCalled = true; });
  // Lets the other loads finish too, so the build can run to its end. All seven remote decks fail,
  // yet the callback is expected once.
  ReleaseLoads();
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(createdCalled);
  EXPECT_EQ(factory->TutorialController(), nullptr);
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error, "[VariantTutorialFactory]::CreateBasicTutorial"));
}

TEST_F(TutorialAssemblyTest, TheFunnelsHandOutANewFactoryOfTheirKindOnEveryRequest) {
  GameFunnelFactory::ResetForTests();
  factories::RegisterTutorialFactories();
  struct Case {
    GameFunnelType type;
    bool variant;
  };
  // Two funnel types lead to the variant factory, so the expected kind is spelled out for each
  // type.
  for (const Case c : {Case{GameFunnelType::Default, false}, Case{GameFunnelType::VariantB, true},
                       Case{GameFunnelType::VariantC, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    GameFunnelSelector::Instance().SetGameFunnel(c.type);
    const auto first = GameFunnelFactory::Instance()->GetTutorial();
    const auto second = GameFunnelFactory::Instance()->GetTutorial();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::dynamic_pointer_cast<factories::VariantTutorialFactory>(first) != nullptr, c.variant);
    // Checked as well as the line above, so a variant factory that also counted as a basic one
    // would fail.
    EXPECT_EQ(std::dynamic_pointer_cast<factories::BasicTutorialFactory>(first) != nullptr, !c.variant);
  }
  // Registrations and the chosen funnel are process-wide; left alone, VariantC would stay selected
  // for later tests.
  GameFunnelFactory::ResetForTests();
  GameFunnelSelector::ResetForTests();
}

TEST(TutorialPageListTest, TheBasicListRunsOneToTheLastAndTheVariantSwapsExactlyItsOwnPages) {
  const std::vector<int> variantPages{1, 2, 4, 8, 10, 15, 16, 18, 21, 23, 26};
  const pages::TutorialPageTable& table = pages::TutorialPages();
  ASSERT_FALSE(table.empty());
  for (std::size_t k = 0; k < table.size(); ++k) {
    const pages::TutorialPageRow& row = table[k];
    SCOPED_TRACE(row.page);
    // Ties each row's number to its place, which rules out gaps, duplicates and a wrong order.
    EXPECT_EQ(row.page, static_cast<int>(k) + 1);
    // No references holder is needed, as the pages are never executed; only their id and class are
    // read.
    const auto basic = row.basic(nullptr);
    const auto variant = row.variant(nullptr);
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(basic->Id(), row.page);
    EXPECT_EQ(variant->Id(), row.page);
    // Going through references makes typeid give the page's actual class; on the pointers it would
    // only compare pointer types.
    const auto& basicPage = *basic;
    const auto& variantPage = *variant;
    const bool swapped = typeid(basicPage) != typeid(variantPage);
    // Checks both directions: page 4 must have a class of its own in the variant, and page 3 must
    // not.
    EXPECT_EQ(swapped, std::find(variantPages.begin(), variantPages.end(), row.page) != variantPages.end());
  }
}

}  // namespace
}  // namespace kavrik::tutorial::testing
