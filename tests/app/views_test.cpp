// View bases, view loading, canvases and the UI view factory's map of views.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/controllers/i_controller.h"
#include "app/views/mono_ui_view.h"
#include "app/views/mono_view.h"
#include "app/views/widgets/animators.h"
#include "app_test_fixture.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

namespace kavrik::app::testing {
namespace {

using views::UiViewOperation;

// What one operation should produce, written out by hand instead of being read from the factory's
// own table, so that a change to a placement there fails until it is repeated here.
struct ExpectedPlacement {
  UiViewOperation operation;
  // True when the view is delivered through CreateAsync, false when it comes through a callback;
  // each operation accepts just one of the two.
  bool task;
  const char* viewName;
  // The number behind the UiViewName enumerator, kept apart from the name so that renumbering the
  // enum is noticed even when the names stay right.
  int viewValue;
  const char* layer;  // "Default": the default canvas
  // Not checked for rows on the default canvas.
  int order;
};

// Needs one row for each operation, because the test compares the row count with
// kUiViewOperationCount. A view may appear twice: WelcomePopUp, 34, is loaded by two operations
// that put it on different canvases.
constexpr ExpectedPlacement kExpected[] = {
    {UiViewOperation::CreateBasicPopupUiView, false, "BasicPopup", 0, "Transition", 100},
    {UiViewOperation::CreateDecisionPopupUiView, false, "DecisionPopup", 55, "Transition", 100},
    {UiViewOperation::CreateAdsPopupUiView, false, "AdsPopup", 28, "Transition", 100},
    {UiViewOperation::CreateTransitionUiView, false, "Transition", 1, "Default", 0},
    {UiViewOperation::CreateTileTransitionUiView, false, "TileTransition", 2, "Transition", 100},
    {UiViewOperation::CreateImageTransitionUiView, false, "ImageTransition", 38, "Transition", 100},
    {UiViewOperation::CreateLoginView, false, "Login", 3, "Default", 0},
    {UiViewOperation::CreateLobbyView, false, "Lobby", 4, "Default", 0},
    {UiViewOperation::CreateInGameUiView, false, "InGameOptions", 5, "UI", 0},
    {UiViewOperation::CreateInGameUserProfileUiView, false, "InGameUserProfile", 18, "UI", 42},
    {UiViewOperation::CreateBasicGameUiView, true, "BasicGame", 6, "Game", 0},
    {UiViewOperation::CreateBasicTutorialUiView, true, "BasicTutorial", 29, "Tutorial", 0},
    {UiViewOperation::CreateSmallWomanBubble, true, "SmallWomanBubble", 30, "Tutorial", 0},
    {UiViewOperation::CreateBigWomanBubble, true, "BigWomanBubble", 32, "Transition", 20},
    {UiViewOperation::CreateFeedbackUiView, false, "FeedBack", 7, "UI", 100},
    {UiViewOperation::CreatePlayerView, true, "InGameProfile", 8, "Game", 0},
    {UiViewOperation::CreatePlayerViewForBasicTutorial, true, "BasicTutorialInGameProfile", 31, "Game", 0},
    {UiViewOperation::CreateCheckOrFoldUiView, false, "CheckOrFold", 9, "UI", 0},
    {UiViewOperation::CreateDiscardCardUiView, false, "DiscardCard", 10, "UI", 0},
    {UiViewOperation::CreateHandProfileEditorUiView, false, "HandProfileEditor", 11, "UI", 99},
    {UiViewOperation::CreateSettingsUiView, false, "Settings", 12, "Default", 0},
    {UiViewOperation::CreateLoadingUiView, false, "Loading", 13, "UI", 50},
    {UiViewOperation::CreateGameBlockerView, false, "Blocker", 14, "Transition", 100},
    {UiViewOperation::CreateVerifyAccountPopupUiViewCreated, false, "VerifyAccountPopup", 15, "Default", 0},
    {UiViewOperation::CreateSsoPrePromptPopupView, false, "SsoPrePromptPopup", 16, "Default", 0},
    {UiViewOperation::CreateJackpotInfoUiView, false, "JackpotInfo", 17, "Game", 0},
    {UiViewOperation::CreateBuyInUiView, false, "BuyIn", 21, "Game", 0},
    {UiViewOperation::CreateStoreUiView, false, "InAppPurchaser", 19, "UI", 10},
    {UiViewOperation::CreateTopPopupUiView, false, "TopPopup", 20, "Transition", 100},
    {UiViewOperation::CreateLegalPopupView, false, "WelcomePopUp", 34, "Default", 0},
    {UiViewOperation::CreateLevelTopPopUiView, false, "LevelTopPopUp", 25, "UI", 110},
    {UiViewOperation::CreateSelectTableUiView, false, "SelectTable", 22, "Default", 0},
    {UiViewOperation::CreateTableFaqUiView, false, "TableFaq", 23, "Default", 0},
    {UiViewOperation::CreateJackpotFaqUiView, false, "JackpotFaq", 24, "Default", 0},
    {UiViewOperation::CreateRewardCenterUiView, false, "RewardCenter", 27, "Default", 0},
    {UiViewOperation::CreateFreeSpinUiView, false, "FreeSpin", 33, "FreeSpin", 90},
    {UiViewOperation::CreateWelcomePopupUiView, false, "WelcomePopUp", 34, "Transition", 100},
    {UiViewOperation::CreateInLineLoadingUiView, false, "InLineLoading", 35, "UI", 50},
    {UiViewOperation::CreateWelcomeBonusPopUiView, false, "WelcomeBonusPopUp", 36, "UI", 50},
    {UiViewOperation::CreateDailyBonusUiView, false, "DailyBonus", 37, "DailyBonus", 90},
    {UiViewOperation::CreateVariantTutorialUiView, true, "VariantTutorial", 40, "Tutorial", 0},
    {UiViewOperation::CreateVariantSmallWomanBubble, true, "VariantSmallWomanBubble", 39, "Tutorial", 0},
    {UiViewOperation::CreateVariantBigWomanBubble, true, "VariantBigWomanBubble", 41, "Transition", 20},
    {UiViewOperation::CreateVariantInPracticeGameOptionsUiView, false, "VariantInPracticeGameOptions", 42,
     "UI", 42},
    {UiViewOperation::CreateVariantPracticeGameUiView, true, "VariantPracticeGame", 43, "UI", 41},
    {UiViewOperation::CreateVariantPracticeGamePlayerView, true, "VariantPracticeGameInGameProfile", 44,
     "Game", 0},
    {UiViewOperation::CreateVariantDiscardCardUiView, false, "VariantDiscardCard", 45, "UI", 0},
    {UiViewOperation::CreateTipsTopPopupUiView, false, "TipsTopPopup", 46, "Transition", 100},
    {UiViewOperation::CreateVariantPracticeGameCheckOrFoldUiView, false, "VariantPracticeGameCheckOrFold", 47,
     "UI", 0},
    {UiViewOperation::CreateVariantPlayerView, true, "VariantInGameProfile", 48, "Game", 0},
    {UiViewOperation::CreatePlayerViewForVariantBasicTutorial, true, "VariantTutorialInGameProfile", 49,
     "Game", 0},
    {UiViewOperation::CreateGiftUiView, false, "Gift", 54, "UI", 17},
    {UiViewOperation::CreateDebugLoggerUiView, false, "DebugLogger", 50, "Transition", 111},
    {UiViewOperation::CreateVariantCheckOrFoldUiView, false, "VariantCheckOrFold", 51, "UI", 0},
    {UiViewOperation::CreateWelcomeChallengePopupUiView, false, "WelcomeChallengePopup", 52, "Default", 0},
    {UiViewOperation::CreateHighLowUiView, false, "MiniGameHighLow", 53, "Game", 0},
    {UiViewOperation::CreateChatUiView, false, "Chat", 57, "UI", 18},
    {UiViewOperation::CreateInvitePopupUiView, false, "InvitePopup", 56, "UI", 90},
};

// The canvas a view was placed on.
platform::Canvas* CanvasOf(views::IUiView* view) {
  // Gives null for a null view as well as for one that is not a MonoUiView, so callers can pass on
  // whatever the factory delivered.
  auto* test = dynamic_cast<views::MonoUiView*>(view);
  if (test == nullptr) return nullptr;
  // Looks at the direct parent only; a view nested deeper under a canvas would give null.
  platform::Transform* parent = test->GetTransform().Parent();
  return parent != nullptr ? parent->GetSceneObject().GetComponent<platform::Canvas>() : nullptr;
}

class ViewsTest : public AppTest {
 protected:
  // Runs either form of an operation to its end and returns the view, or null if none arrived, so
  // the caller has to check the result.
  views::IUiView* CreateNow(const ExpectedPlacement& row) {
    views::IUiView* created = nullptr;
    platform::Task<views::IUiView*> task;
    if (row.task) {
      task = factory_->CreateAsync<views::IUiView>(row.operation);
    } else {
      // The callback writes to a local of this function, so it has to run within the steps below,
      // before the function returns.
      factory_->Create<views::IUiView>(row.operation, [&created](views::IUiView* view) { created = view; });
    }
    Step(2);
    // The result is read only after success. For a callback row the test on row.task comes first,
    // so the task that was never started is not asked anything.
    if (row.task && task.IsCompletedSuccessfully()) created = task.Result();
    return created;
  }

  // The canvases are children of the factory's own object, which is how the tests can count them.
  // Children without a Canvas component are skipped.
  static std::vector<platform::Canvas*> AllCanvases() {
    std::vector<platform::Canvas*> canvases;
    platform::Transform& root = views::CanvasFactory::Instance()->GetTransform();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      if (auto* canvas = root.GetChild(i)->GetSceneObject().GetComponent<platform::Canvas>())
        canvases.push_back(canvas);
    }
    return canvases;
  }
};

TEST_F(ViewsTest, EveryOperationLoadsItsAssetOnItsCanvas) {
  // Stops the test at once if an operation was added without a row, as the loop below sees only
  // what the table lists.
  ASSERT_EQ(std::size(kExpected), views::kUiViewOperationCount);
  for (const ExpectedPlacement& row : kExpected) {
    SCOPED_TRACE(row.viewName);
    EXPECT_EQ(views::ToString(static_cast<views::UiViewName>(row.viewValue)), row.viewName);
    const views::UiViewPlacement& placement = views::PlacementOf(row.operation);
    // Ties the form in the factory's table to the expected one, before CreateNow picks the call by
    // the expected one.
    EXPECT_EQ(placement.form == views::UiViewForm::Task, row.task);
    views::IUiView* view = CreateNow(row);
    ASSERT_NE(view, nullptr);
    auto* mono = dynamic_cast<views::MonoUiView*>(view);
    EXPECT_EQ(mono->GetSceneObject().Name(), "view:" + std::string(row.viewName));
    platform::Canvas* canvas = CanvasOf(view);
    ASSERT_NE(canvas, nullptr);
    // Default rows are compared by identity with the factory's default canvas; layer, order and
    // name are checked for the others.
    if (std::string(row.layer) == "Default") {
      EXPECT_EQ(canvas, views::CanvasFactory::Instance()->GetDefaultCanvas());
    } else {
      EXPECT_EQ(canvas->SortingLayerName(), row.layer);
      EXPECT_EQ(canvas->SortingOrder(), row.order);
      // Layer "UI" with order 42 gives "UI Layer Canvas -42"; the dash belongs to the format and
      // is not a minus sign.
      EXPECT_EQ(canvas->GetSceneObject().Name(),
                std::string(row.layer) + " Layer Canvas -" + std::to_string(row.order));
    }
  }
  // One canvas per (layer, order) pair that was asked for, and the default one.
  std::set<std::pair<std::string, int>> pairs{{"Default", 0}};
  // The set folds repeated pairs together, and Default rows count as order 0. The table comes to
  // 19 pairs: eleven orders on UI, three on Transition, and one each on Default, Game, Tutorial,
  // FreeSpin and DailyBonus.
  for (const ExpectedPlacement& row : kExpected)
    pairs.insert({row.layer, std::string(row.layer) == "Default" ? 0 : row.order});
  std::set<std::string> names;
  for (platform::Canvas* canvas : AllCanvases()) names.insert(canvas->GetSceneObject().Name());
  // The count would catch a second canvas made for the same pair, and the set of names would catch
  // two canvases that share a name.
  EXPECT_EQ(AllCanvases().size(), pairs.size());
  EXPECT_EQ(names.size(), pairs.size());
}

TEST_F(ViewsTest, NoOperationLoadsTheLegalPopupOrTheEndMarker) {
  // Walks the factory's own table, not the expected rows above, so an entry that names either
  // value is found wherever it stands.
  for (const views::UiViewPlacement& placement : views::UiViewPlacements()) {
    SCOPED_TRACE(std::string(placement.operationName));
    EXPECT_NE(placement.viewName, views::UiViewName::LegalPopup);
    EXPECT_NE(placement.viewName, views::UiViewName::Last);
  }
  // The legal popup operation loads the same view as the welcome popup; the two differ in their
  // canvas, Default against Transition with order 100.
  EXPECT_EQ(views::PlacementOf(UiViewOperation::CreateLegalPopupView).viewName,
            views::PlacementOf(UiViewOperation::CreateWelcomePopupUiView).viewName);
}

TEST_F(ViewsTest, TwoCallsGiveTwoViewsOnOneCanvas) {
  std::vector<views::IUiView*> views;
  for (int i = 0; i < 2; ++i) {
    // Both requests are made before any step, so the second starts while the first is still under
    // way.
    factory_->Create<views::IUiView>(UiViewOperation::CreateTopPopupUiView,
                                     [&views](views::IUiView* view) { views.push_back(view); });
  }
  EXPECT_TRUE(views.empty()) << "a view never arrives inside the call";
  Step(2);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_NE(views[0], views[1]);
  EXPECT_EQ(CanvasOf(views[0]), CanvasOf(views[1]));
  // Each view holds a reference of its own to the shared asset, so releasing one view takes the
  // count from 2 to 1 and leaves the other view's asset loaded.
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(platform::AssetReference("view:TopPopup")), 2);
  views[0]->Release();
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(platform::AssetReference("view:TopPopup")), 1);
}

TEST_F(ViewsTest, CanvasFactoryKeepsOneCanvasPerLayerAndOrder) {
  views::CanvasFactory* factory = views::CanvasFactory::Instance();
  ASSERT_NE(factory, nullptr);
  const int game = platform::SortingLayers::Instance().NameToId("Game");
  platform::Canvas* first = factory->GetCanvas(game, 0);
  EXPECT_EQ(first->GetSceneObject().Name(), "Game Layer Canvas -0");
  // Asking again for the same layer and order must return the existing canvas, or views of one
  // layer would be spread over several.
  EXPECT_EQ(factory->GetCanvas(game, 0), first);
  // The order is part of the key: the same layer with order 5 gets a canvas of its own.
  platform::Canvas* second = factory->GetCanvas(game, 5);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->SortingLayerId(), game);
  EXPECT_EQ(second->SortingOrder(), 5);
  // The default layer with order 0 leads to the canvas that already exists, not to a new one
  // beside it.
  EXPECT_EQ(factory->GetCanvas(platform::SortingLayers::kDefaultId, 0), factory->GetDefaultCanvas());
  EXPECT_EQ(factory->GetDefaultCanvas()->GetSceneObject().Name(), "Default Layer Canvas -0");
  EXPECT_EQ(views::CanvasFactory::Instance(), factory);
}

TEST_F(ViewsTest, ASecondSingletonObjectDestroysItself) {
  views::CanvasFactory* first = views::CanvasFactory::Instance();
  platform::SceneObject& other = platform::Engine::Instance().CreateSceneObject("Another");
  // Taken before the component is added, because the object is destroyed during that call;
  // afterwards only this handle may be asked about it.
  const platform::ObjectRef<platform::SceneObject> handle(other);
  // The returned pointer is dropped on purpose, as the component goes down with its object.
  other.AddComponent<views::CanvasFactory>();
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(views::CanvasFactory::Instance(), first);
  // The first instance is kept across scene changes, so a copy that comes with a later scene is
  // the one that has to give way.
  EXPECT_TRUE(first->GetSceneObject().SurvivesSceneChange());
}

TEST_F(ViewsTest, AMissingSingletonTemplateGivesNoInstance) {
  // The singleton is built from a template in Resources on first use. With the templates gone,
  // Instance logs the failure and returns null, which callers have to expect.
  platform::Resources::Instance().ResetForTests();
  EXPECT_EQ(views::UiViewLoader::Instance(), nullptr);
  EXPECT_TRUE(Logged("[Singleton]::Instance: the template \"UiViewLoader\" gave no instance"));
}

// Records the end-of-animation reports a view makes.
class RecordingController : public controllers::IController {
 public:
  // Both reports go into one journal, so a test sees their order as well as their number.
  void OnOpenAnimationEnded() override { journal.push_back("opened"); }
  void OnCloseAnimationEnded() override { journal.push_back("closed"); }
  // Empty because the tests call the view directly. The action passed to Open or Close is dropped
  // and never run.
  void Open(controllers::Action) override {}
  void Close(controllers::Action) override {}
  void OnSubControllerClosed(controllers::Controller&) override {}
  void ForceToClose() override {}
  void Clear() override {}
  bool IsActive() const override { return false; }
  bool IsAutoClear() const override { return false; }
  Journal journal;
};

TEST_F(ViewsTest, PlainViewReportsInTheSameCallAndTheBlockerNever) {
  views::IUiView* plain =
      CreateNow({UiViewOperation::CreateSettingsUiView, false, "Settings", 12, "Default", 0});
  views::IUiView* blocker = nullptr;
  factory_->CreateGameBlockerView([&blocker](views::IUiView* view) { blocker = view; });
  Step(2);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(blocker, nullptr);
  // Both views share one controller, so a report from the blocker would show up in the same
  // journal.
  auto controller = std::make_shared<RecordingController>();
  plain->SetController(controller);
  blocker->SetController(controller);
  auto* plainObject = &dynamic_cast<views::MonoUiView*>(plain)->GetSceneObject();
  auto* blockerObject = &dynamic_cast<views::MonoUiView*>(blocker)->GetSceneObject();

  plain->Hide();
  // No step lies between Hide and this check: a plain view has no animation to wait for and
  // reports before the call returns.
  EXPECT_EQ(controller->journal, Journal{"closed"});
  EXPECT_FALSE(plainObject->ActiveSelf());
  plain->Show();
  EXPECT_EQ(controller->journal, (Journal{"closed", "opened"}));
  EXPECT_TRUE(plainObject->ActiveSelf());

  blocker->Hide();
  EXPECT_FALSE(blockerObject->ActiveSelf());
  blocker->Show();
  EXPECT_TRUE(blockerObject->ActiveSelf());
  // Still the two entries made by the plain view. The blocker changes its active state but tells
  // its controller nothing, so code that waits for its report would wait for ever.
  EXPECT_EQ(controller->journal.size(), 2u);
}

TEST_F(ViewsTest, HighlightAndBringToBackReorderSiblings) {
  std::vector<views::IUiView*> views;
  // All three popups land on the same canvas, which makes them siblings whose order can be
  // compared.
  for (int i = 0; i < 3; ++i) {
    factory_->Create<views::IUiView>(UiViewOperation::CreateBasicPopupUiView,
                                     [&views](views::IUiView* view) { views.push_back(view); });
  }
  Step(2);
  ASSERT_EQ(views.size(), 3u);
  auto index = [](views::IUiView* view) {
    return dynamic_cast<views::MonoUiView*>(view)->GetTransform().SiblingIndex();
  };
  // New views are added at the end, so the order starts as 0, 1, 2.
  EXPECT_EQ(index(views[2]), 2u);
  // Highlight moves the view to the last place, giving 1, 2, 0; BringToBack then moves it to the
  // first, giving 0, 1, 2 again.
  views[0]->Highlight();
  EXPECT_EQ(index(views[0]), 2u);
  views[0]->BringToBack();
  EXPECT_EQ(index(views[0]), 0u);
}

// An in-line loading view as its asset builds it: a spinner on a child image, unless left out.
views::InLineLoadingView& MakeInLineLoading(bool withSpinner) {
  auto& object = platform::Engine::Instance().CreateSceneObject("InLineLoading");
  auto* view = object.AddComponent<views::InLineLoadingView>();
  if (withSpinner) {
    auto& image = platform::Engine::Instance().CreateSceneObject("Spinner");
    image.GetTransform().SetParent(&object.GetTransform());
    // The animator sits on the view's own object but is given the child's transform, so the image
    // turns and the view itself does not.
    auto* spinner = object.AddComponent<ImageRotationSequenceAnimator>();
    spinner->SetImageTransform(&image.GetTransform());
    view->SetImageRotationSequenceAnimator(spinner);
  }
  // Comes last, once the spinner is in place, so that the view is initialised with all its parts.
  // Without a spinner the view is initialised all the same.
  view->Initialize();
  return *view;
}

TEST_F(ViewsTest, InLineLoadingCoversItsNewParentWhateverItsOffsetsWere) {
  views::InLineLoadingView& view = MakeInLineLoading(true);
  auto& rect = platform::RectTransform::Of(view.GetSceneObject());
  // All the values are non-zero and differ from one another, so anything carried over from the old
  // place shows in the checks below.
  rect.SetAnchoredPosition({5.0f, 7.0f});
  rect.SetOffsetMin({-3.0f, -4.0f});
  rect.SetOffsetMax({8.0f, 9.0f});
  auto& parent = platform::Engine::Instance().CreateSceneObject("Panel");
  // SetParent both attaches the view and clears its position and offsets. Attaching alone would
  // leave it shifted or resized inside the new panel.
  view.SetParent(platform::RectTransform::Of(parent));
  EXPECT_EQ(view.GetTransform().Parent(), &parent.GetTransform());
  EXPECT_EQ(rect.AnchoredPosition(), (platform::Vector2{0.0f, 0.0f}));
  EXPECT_EQ(rect.OffsetMin(), (platform::Vector2{0.0f, 0.0f}));
  EXPECT_EQ(rect.OffsetMax(), (platform::Vector2{0.0f, 0.0f}));
}

TEST_F(ViewsTest, InLineLoadingShowsLikeAPlainViewThenSpins) {
  struct Case {
    const char* name;
    bool withSpinner;
    std::size_t tweens;
    long errors;
  };
  // Nothing clears the log between the cases, so the spinner case has to run first: it expects no
  // error line, and the other case then expects exactly one.
  for (const Case& c : {Case{"spinner", true, 1u, 0}, Case{"asset without spinner", false, 0u, 1}}) {
    SCOPED_TRACE(c.name);
    // Drops the tween left by the previous case; otherwise the second case would count 1 where it
    // expects 0.
    platform::TweenManager::Instance().ResetForTests();
    views::InLineLoadingView& view = MakeInLineLoading(c.withSpinner);
    // Starts hidden so that the active state checked below can only come from Show.
    view.GetSceneObject().SetActive(false);
    auto controller = std::make_shared<RecordingController>();
    view.SetController(controller);
    view.SetDuration(30.0f);
    view.Show();
    EXPECT_TRUE(view.GetSceneObject().ActiveSelf());
    // The report comes in both cases: a missing spinner costs the animation and an error line, but
    // the view still opens and its controller is told.
    EXPECT_EQ(controller->journal, Journal{"opened"});
    EXPECT_EQ(platform::TweenManager::Instance().ActiveCount(), c.tweens);
    EXPECT_EQ(CountLogged("[InLineLoadingView]::Show: the view has no spinner"), c.errors);
  }
}

TEST_F(ViewsTest, TypedOperationsDeliverTheirInterfaces) {
  views::ILoadingView* loading = nullptr;
  // This call hands over the loading interface itself, so the caller needs no cast.
  factory_->CreateLoadingUiView([&loading](views::ILoadingView* view) { loading = view; });
  Step(2);
  EXPECT_NE(loading, nullptr);
  // The in-line loading asset of the tests carries no in-line loading view: refused and released.
  bool called = false;
  // When the loaded view lacks the requested interface, the callback is not run with null; it is
  // not run at all. The caller learns of it only from the log.
  factory_->CreateInLineLoadingUiView([&called](views::IInLineLoadingView*) { called = true; });
  Step(2);
  EXPECT_FALSE(called);
  // The refused view was loaded first, so the factory has to give its asset back; a count of 0
  // shows that no reference is left behind.
  EXPECT_EQ(platform::AssetLoader::Instance().ReferenceCount(platform::AssetReference("view:InLineLoading")),
            0);
  // The line contains the full type name of the interface, so moving it to another namespace
  // changes the expected text.
  EXPECT_EQ(CountLogged("[UiViewFactory]::CreateInLineLoadingUiView: the view is not a "
                        "kavrik::app::views::IInLineLoadingView"),
            1);
}

TEST_F(ViewsTest, TheOtherFormIsRefused) {
  bool called = false;
  // Asking for a task operation through a callback leaves only a log line, and the callback never
  // runs.
  factory_->Create<views::IUiView>(UiViewOperation::CreateBasicGameUiView,
                                   [&called](views::IUiView*) { called = true; });
  // The opposite mix can report to its caller, so the refusal is logged and also faults the
  // returned task.
  auto task = factory_->CreateAsync<views::IUiView>(UiViewOperation::CreateLoginView);
  Step(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(task.IsFaulted());
  // Marks the error as seen, since the test expects it and nothing else will collect it from the
  // task.
  task.MarkExceptionObserved();
  EXPECT_TRUE(Logged("[UiViewFactory]::CreateBasicGameUiView is a task operation"));
  EXPECT_TRUE(Logged("[UiViewFactory]::CreateLoginView is a callback operation"));
}

TEST_F(ViewsTest, AViewWithoutAnAssetFaultsTheTaskAndIsLogged) {
  // Empties the loader's list of views and assets after it was created, so the lookup itself fails
  // rather than the load of an asset.
  views::UiViewLoader::Instance()->PanelRefPairs().clear();
  auto task = factory_->CreateAsync<views::IUiView>(UiViewOperation::CreatePlayerView);
  Step(2);
  ASSERT_TRUE(task.IsFaulted());
  task.MarkExceptionObserved();
  // The message names the view, InGameProfile, and not the operation CreatePlayerView; the
  // placement table links the two.
  EXPECT_TRUE(Logged("[UiViewLoader]::GetUiViewAsync InGameProfile: no asset is listed for the view"));
}

// The smallest pooling view that can be created. Reset and Clear do nothing because the test below
// looks only at initialising and hiding.
class TestPoolingView : public views::PoolingView {
 public:
  void Reset() override {}
  void Clear() override {}
};

TEST_F(ViewsTest, ViewLoaderInitialisesSceneViewsAndPoolingHideWaitsForIt) {
  platform::AssetLoader::Instance().RegisterPrefab(
      "scene:Chip", [](platform::SceneObject& root) { root.AddComponent<TestPoolingView>(); });
  // Registered before the first call of ViewLoader::Instance, which builds the loader from this
  // template; the pair in it leads from ObjectName::Chip to the asset above.
  platform::Resources::Instance().RegisterPrefab("ViewLoader", [](platform::SceneObject& root) {
    root.AddComponent<views::ViewLoader>()->ObjectRefPairs().push_back(
        {views::ObjectName::Chip, platform::AssetReference("scene:Chip")});
  });
  auto task = views::ViewLoader::Instance()->GetMonoView<TestPoolingView>(views::ObjectName::Chip);
  Step(2);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  TestPoolingView* chip = task.Result();
  // The loader initialises the view before its task completes, so the caller may use the view at
  // once.
  EXPECT_TRUE(chip->IsInitialized());
  // Unlike the UI views, which are placed on a canvas, a scene view arrives without a parent, and
  // placing it is left to the caller.
  EXPECT_EQ(chip->GetTransform().Parent(), nullptr);
  chip->SetHide(true);
  EXPECT_FALSE(chip->GetSceneObject().ActiveSelf());

  platform::SceneObject& bare = platform::Engine::Instance().CreateSceneObject("Bare");
  // Adding the component by hand does not initialise it; here no loader does that step.
  auto* uninitialised = bare.AddComponent<TestPoolingView>();
  uninitialised->SetHide(true);
  // Before initialisation SetHide changes nothing, so the object stays active, whereas the same
  // call hid the loaded chip above.
  EXPECT_TRUE(bare.ActiveSelf());
}

}  // namespace
}  // namespace kavrik::app::testing
