// The table screen as a player meets it on the running client's screen, for the layout tests and
// captures: the canvases scale the safe area to the reference layout (as client/app_wiring.cpp's
// canvas template does), the screen handler moves the main camera, and every view of a table (the
// table, the jackpot, eight seat HUDs, my hand and its frame, the remote decks, the game screen's
// bar) is loaded by name and handed to the others as the game's factory hands them. The seats are
// filled with the longest values a table shows (eight-digit chips, a pot limit status, a jackpot
// near its limit); panels open over it through the UI view factory.
//
// What a player can reach is collected per screen: every button (UI buttons, and the world's
// sprite buttons through the main camera) and every slider that is shown. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/safe_area_components.h"
#include "app/views/screen_templates.h"
#include "app/views/ui_view_factory.h"
#include "app/views/widgets/buttons/button_base.h"
#include "game/controllers/check_or_fold_controller.h"
#include "game/factories/game_factories.h"
#include "game/model/constants.h"
#include "net/protocol/table_records.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/box_collider_2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "platform/ui/slider.h"
#include "table_test_support.h"
#include "tests/game/null_views.h"
#include "tests/game/seats_test_support.h"
#include "tests/support/screen_checks.h"
#include "views/cards/card_view_pool.h"
#include "views/decisions/decision_ui_views.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/practice/practice_views.h"
#include "views/seats/player_deck_skin_view.h"
#include "views/seats/player_deck_view.h"
#include "views/seats/player_ui_view.h"
#include "views/seats/remote_deck_view.h"

namespace kavrik::views::testing {

namespace screen_checks = kavrik::screen_checks;

// Records what the game screen's bar and the seats hand to their controller.
class RecordingGameScreen final : public game::testing::NullBasicGameController {
 public:
  void OnOptionsRequested() override { calls.push_back("options"); }
  void OnLeaveGameButtonPressed() override { calls.push_back("leave"); }
  void OnStoreButtonPressed() override { calls.push_back("store"); }
  void OnJackpotInfoButtonPressed(bool open) override {
    calls.push_back(open ? "jackpot info" : "jackpot close");
  }
  void OnChatButtonPressed() override { calls.push_back("chat"); }
  void OnPressedHighLowMiniGameButton() override { calls.push_back("high-low"); }
  void OnSitButtonPressed(int position) override { calls.push_back("sit " + std::to_string(position)); }
  void OnInviteButtonPressed() override { calls.push_back("invite"); }
  void OpenGifts(net::protocol::Record<net::protocol::GameUser> user) override {
    calls.push_back("gifts " + std::to_string(user->Uid));
  }
  void OnUserProfileRequested(net::protocol::Record<net::protocol::GameUser>,
                              std::function<void()> onPressed) override {
    if (onPressed) calls.push_back("profile");
  }
  std::vector<std::string> calls;
};

// The kinds of table a player sits at: the online table and the coached practice table, whose
// bar, seats, hand and dark overlay are their own prefabs.
enum class TableKind { Online, Practice };

class TableScreenTest : public ViewsTest, public ::testing::WithParamInterface<screen_checks::Resolution> {
 protected:
  static constexpr std::int64_t kMyUid = game::model::testing::kMe;

  void SetUp() override {
    ViewsTest::SetUp();
    // The running client's screen templates: every canvas scales the safe area to the reference.
    app::views::RegisterScreenTemplates(app::views::TemplateRegistration::All);
    services_ = std::make_unique<TableServices>();
    services_->terms->texts["ingameoptions_ante_free_in_next_round"] = "The ante is free in the next round";
    services_->terms->texts["player_checked"] = "Checked";
    services_->terms->texts["player_folded"] = "Folded";
    services_->terms->texts["player_x_discarded"] = "Discarded {0} cards";
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<game::model::testing::FakeUserData>();
    game::model::Constants::ResetForTests();
    game::model::Constants::SetDebugTools(true);
    platform::Input::Instance().ResetForTests();
    platform::Engine::Instance().CreateSceneObject("EventSystem").AddComponent<platform::EventSystem>();
    screen_checks::UseScreen(GetParam());
    FillCardPool();
    auto chips = game::model::ChipViewPoolHandler::Instance()->InitializePool();
    Frames(3);
    ASSERT_TRUE(chips.IsCompletedSuccessfully());
  }
  void TearDown() override {
    ClearTable();
    game::model::Constants::ResetForTests();
    game::model::GameServices::Instance() = {};
    platform::Input::Instance().ResetForTests();
    services_.reset();
    ViewsTest::TearDown();
  }

  // A UI view of `operation`, created as the factory creates it (callback or task form).
  template <typename T>
  T* OpenUi(app::views::UiViewOperation operation) {
    T* view = nullptr;
    if (app::views::PlacementOf(operation).form == app::views::UiViewForm::Task) {
      auto task = factory_->CreateAsync<T>(operation);
      for (int i = 0; i < 5 && !task.IsCompleted(); ++i) Frames(1);
      EXPECT_TRUE(task.IsCompletedSuccessfully()) << app::views::PlacementOf(operation).operationName;
      if (task.IsCompletedSuccessfully()) view = task.Result();
    } else {
      factory_->Create<T>(operation, [&view](T* created) { view = created; });
      for (int i = 0; i < 5 && view == nullptr; ++i) Frames(1);
      EXPECT_NE(view, nullptr) << app::views::PlacementOf(operation).operationName;
    }
    return view;
  }

  static net::protocol::Record<net::protocol::GameUser> User(std::int64_t uid, int position,
                                                             std::int64_t chips) {
    auto user = std::make_shared<net::protocol::GameUser>();
    user->Uid = uid;
    user->Name = "Alexandria Montgomery-Whitfield " + std::to_string(uid);
    user->ChipsInTable = chips;
    user->Position = position;
    user->IsOnPosition = true;
    user->Tricks = 4;
    return user;
  }

  // The table screen of `kind`, seated as a full table with one seat free, my hand dealt.
  void LoadTable(TableKind kind) {
    const bool practice = kind == TableKind::Practice;
    using app::views::ObjectName;
    using Op = app::views::UiViewOperation;
    table = LoadView<TableView>(practice ? ObjectName::VariantPracticeGameTable : ObjectName::Table, &Frames);
    jackpot = LoadView<JackpotView>(ObjectName::Jackpot, &Frames);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(jackpot, nullptr);
    for (int seat = 0; seat < 8; ++seat) {
      auto* hud = OpenUi<game::tables::IPlayerUiView>(practice ? Op::CreateVariantPracticeGamePlayerView
                                                               : Op::CreatePlayerView);
      ASSERT_NE(hud, nullptr);
      huds.push_back(dynamic_cast<PlayerUiView*>(hud));
      hudShared.push_back(Share<game::tables::IPlayerUiView>(huds.back()));
    }
    hand = LoadView<PlayerDeckView>(
        practice ? ObjectName::VariantPracticeGamePlayerDeck : ObjectName::PlayerDeck, &Frames);
    ASSERT_NE(hand, nullptr);
    deckShared.push_back(Share<game::tables::IDeckView>(hand));
    for (int seat = 1; seat < 8; ++seat) {
      RemoteDeckView* deck = LoadView<RemoteDeckView>(ObjectName::RemoteDeck, &Frames);
      ASSERT_NE(deck, nullptr);
      remoteDecks.push_back(deck);
      deckShared.push_back(Share<game::tables::IDeckView>(deck));
    }
    skin = LoadView<PlayerDeckSkinView>(ObjectName::PlayerDeckSkinView, &Frames);
    ASSERT_NE(skin, nullptr);
    bar = dynamic_cast<BasicGameUiView*>(OpenUi<game::tables::IBasicGameUiView>(
        practice ? Op::CreateVariantPracticeGameUiView : Op::CreateBasicGameUiView));
    ASSERT_NE(bar, nullptr);
    if (practice) {
      dark = LoadView<DarkView>(ObjectName::VariantPracticeGameDarkView, &Frames);
      ASSERT_NE(dark, nullptr);
    }
    Connect();
    Seat();
    DealMyHand();
  }

  void Connect() {
    tableShared = Share<game::tables::ITableView>(table);
    jackpotShared = Share<game::tables::IJackpotView>(jackpot);
    barShared = Share<game::tables::IBasicGameUiView>(bar);
    bar->SetController(std::weak_ptr<app::controllers::IController>(screen));
    bar->Show();
    jackpot->SetTableView(tableShared);
    jackpot->SetBasicGameUiView(barShared);
    jackpot->SetPlayerViews(hudShared);
    game::factories::ConnectTableViews(tableShared, jackpotShared, hudShared, deckShared);
    for (std::size_t k = 0; k < deckShared.size(); ++k) {
      deckShared[k]->SetTablePosition(static_cast<int>(k));
      huds[k]->SetTablePosition(static_cast<int>(k));
    }
    hand->SetPlayerDeck(&myDeck);
    table->UpdateViewsPosition();
  }

  // Seats 0 to 5 taken (seat 0 is mine), seat 6 free, seat 7 the spare; the longest values.
  void Seat() {
    for (int seat = 0; seat < 8; ++seat) {
      huds[seat]->SetBasicGameController(screen);
      huds[seat]->Show();
      if (seat < 6) {
        huds[seat]->SetUser(User(seat == 0 ? kMyUid : 2000 + seat, seat, 12'345'678 + seat));
        huds[seat]->EnableGiftButton();
      } else {
        huds[seat]->RemoveUser();
      }
    }
    table->SetPlayerUiViewHolders(true);
    table->SetAnte(250'000);
    table->SetPot(12'345'678);
    table->SetPotTitle(game::tables::PotTitle::PotLimit);
    table->SetForceTrump(game::model::CardType::Diamonds);
    table->ShowStatusText(game::tables::TableStatus::ThePotHasReached, false, 25'000'000, 0.0f);
    jackpot->SetAmountAndRatio(98'765'432, 0.6f, false);
    jackpot->SetRemainingTime(23 * 3600 + 59 * 60 + 59);
    Frames(90);
  }

  void DealMyHand() {
    std::vector<CardView*> views;
    for (int id : {12, 25, 38, 51, 9}) {
      CardView* view = CardViewPool::Instance().GetView(true);
      view->SetCard(game::model::Card(id));
      view->SetBack(true);
      view->SetPosition({0.0f, 0.0f, 0.0f});
      views.push_back(view);
    }
    hand->SetInitialCards(views, true, nullptr, false);
    Frames(90);
  }

  // The hand's frame open, its decision buttons shown, as a decision at the hand shows it.
  void OpenHandFrame() {
    skin->PlayOpenAnimation();
    skin->PlayNeonOpenAnimation();
    skin->PlayCheckOrFoldOpenAnimation();
    Frames(60);
  }

  // The check-or-fold panel its controller opens for me, placed at my hand's info bar as the round
  // places it, then stepped `frames`; null (with a failure) when the controller made no such view.
  CheckOrFoldUiView* OpenCheckOrFoldAtTheHand(game::controllers::CheckOrFoldController& controller,
                                              int frames) {
    controller.Open(kMyUid, [] {});
    Frames(1);
    auto* panel = dynamic_cast<CheckOrFoldUiView*>(controller.UiView());
    EXPECT_NE(panel, nullptr) << "the controller made no check-or-fold panel";
    if (panel == nullptr) return nullptr;
    panel->SetPosition(skin->GetInfoBarScreenPosition());
    Frames(frames);
    return panel;
  }

  void ClearTable() {
    for (PlayerUiView* hud : huds) hud->Clear();
    huds.clear();
    hudShared.clear();
    if (hand != nullptr) hand->Clear();
    for (RemoteDeckView* deck : remoteDecks) deck->Clear();
    remoteDecks.clear();
    deckShared.clear();
    if (skin != nullptr) skin->Clear();
    if (dark != nullptr) dark->Clear();
    if (bar != nullptr) bar->Release();
    if (table != nullptr) table->Clear();
    if (jackpot != nullptr) jackpot->Clear();
    hand = nullptr;
    skin = nullptr;
    dark = nullptr;
    bar = nullptr;
    table = nullptr;
    jackpot = nullptr;
    Frames(2);
  }

  std::unique_ptr<TableServices> services_;
  std::shared_ptr<RecordingGameScreen> screen = std::make_shared<RecordingGameScreen>();
  RecordingPlayerDeck myDeck;
  TableView* table = nullptr;
  JackpotView* jackpot = nullptr;
  std::vector<PlayerUiView*> huds;
  PlayerDeckView* hand = nullptr;
  std::vector<RemoteDeckView*> remoteDecks;
  PlayerDeckSkinView* skin = nullptr;
  BasicGameUiView* bar = nullptr;
  DarkView* dark = nullptr;
  std::shared_ptr<game::tables::ITableView> tableShared;
  std::shared_ptr<game::tables::IJackpotView> jackpotShared;
  std::shared_ptr<game::tables::IBasicGameUiView> barShared;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> hudShared;
  std::vector<std::shared_ptr<game::tables::IDeckView>> deckShared;
};

// --- What a player can see and reach ------------------------------------------------------------

// The screen rectangle of a world button: its collider's box through the main camera.
inline platform::Rect ColliderScreenRect(const platform::BoxCollider2D& collider) {
  const platform::Camera* camera = platform::Camera::Main();
  const platform::Transform& t = collider.GetTransform();
  const platform::Rect box = collider.LocalBox();
  float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
  for (const platform::Vector3 corner :
       {platform::Vector3{box.XMin(), box.YMin(), 0.0f}, platform::Vector3{box.XMax(), box.YMax(), 0.0f},
        platform::Vector3{box.XMin(), box.YMax(), 0.0f}, platform::Vector3{box.XMax(), box.YMin(), 0.0f}}) {
    const platform::Vector3 at = camera->WorldToScreenPoint(t.TransformPoint(corner));
    xMin = std::min(xMin, at.x), yMin = std::min(yMin, at.y);
    xMax = std::max(xMax, at.x), yMax = std::max(yMax, at.y);
  }
  return platform::Rect::MinMax(xMin, yMin, xMax, yMax);
}

// Empty when `object` (a UI control, or a world button by its collider) lies in the safe area.
inline std::string OutsideTheSafeArea(platform::SceneObject& object) {
  const auto* collider = object.GetComponent<platform::BoxCollider2D>();
  if (collider == nullptr) return screen_checks::OutsideSafeArea(object);
  const platform::Rect rect = ColliderScreenRect(*collider);
  if (screen_checks::Inside(screen_checks::SafeArea(), rect)) return {};
  return screen_checks::PathOf(object) + " at " + screen_checks::Describe(rect) +
         " lies outside the safe area " + screen_checks::Describe(screen_checks::SafeArea());
}

// The point a finger aims at on a world button: the centre of its collider.
inline std::string WorldTapProblem(platform::SceneObject& object) {
  const auto* collider = object.GetComponent<platform::BoxCollider2D>();
  if (collider == nullptr) return screen_checks::TapProblem(object);
  const platform::Vector2 at = ColliderScreenRect(*collider).Center();
  if (!screen_checks::ScreenArea().Contains(at))
    return screen_checks::PathOf(object) + " off the screen at " + screen_checks::Describe(at);
  const auto hits = platform::EventSystem::RaycastAll(at);
  const platform::SceneObject* top = hits.empty() ? nullptr : hits[0].gameObject.Get();
  if (top == &object) return {};
  if (top == nullptr)
    return screen_checks::PathOf(object) + " takes no touch at " + screen_checks::Describe(at);
  return screen_checks::PathOf(object) + " covered by " + screen_checks::PathOf(*top) + " at " +
         screen_checks::Describe(at);
}

// Every shown control below `root` a finger may aim at: buttons and sliders.
inline void CollectControls(platform::SceneObject& root, std::vector<platform::SceneObject*>& controls) {
  if (!root.ActiveInHierarchy()) return;
  if (!root.GetComponents<app::ButtonBase>().empty() || root.GetComponent<platform::Slider>() != nullptr)
    controls.push_back(&root);
  const platform::Transform& transform = root.GetTransform();
  for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    CollectControls(transform.GetChild(i)->GetSceneObject(), controls);
}

// What keeps a player from reading or reaching what `roots` show, one line each: every control
// outside the safe area or covered at its screen point, every text problem of each root.
inline std::vector<std::string> ScreenProblems(const std::vector<platform::SceneObject*>& roots) {
  std::vector<std::string> problems;
  for (platform::SceneObject* root : roots) {
    if (root == nullptr) continue;
    std::vector<platform::SceneObject*> controls;
    CollectControls(*root, controls);
    for (platform::SceneObject* control : controls) {
      for (std::string problem : {OutsideTheSafeArea(*control), WorldTapProblem(*control)})
        if (!problem.empty()) problems.push_back(std::move(problem));
    }
    for (std::string& problem : screen_checks::TextProblemsOf(*root)) problems.push_back(std::move(problem));
  }
  return problems;
}

}  // namespace kavrik::views::testing
