// The whole offline tutorial as the lobby opens it: a basic or variant tutorial factory builds
// it over the real view factories and the tutorial's real views in the headless engine, with the
// tutorial's own page table, a recording lobby and tracker, and the real preferences file in a temp
// folder. Frames step a test clock; helpers press what a player presses (bubble buttons, the
// overlay's Check and Discard, taps and double taps on hand cards) and run to a page.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/prefs/binary_prefs.h"
#include "app/prefs/prefs.h"
#include "game/model/constants.h"
#include "game/model/deck.h"
#include "game/model/game_services.h"
#include "platform/tween/tween_manager.h"
#include "tests/core/temp_folder.h"
#include "tests/game/seats_test_support.h"
#include "tests/tutorial/tutorial_test_support.h"
#include "tests/tutorial/tutorial_views_fixture.h"
#include "tutorial/controllers/tutorial_controller.h"
#include "tutorial/factories/tutorial_factory.h"
#include "tutorial/views/bubble_ui_views.h"
#include "tutorial/views/tutorial_player_ui_view.h"
#include "tutorial/views/tutorial_table_views.h"
#include "tutorial/views/tutorial_ui_view.h"
#include "views/cards/card_view.h"
#include "views/mono_view_factory.h"
#include "views/seats/hand_view.h"

namespace kavrik::tutorial::testing {

class TutorialFactoryTest : public views::testing::TutorialViewsTest {
 protected:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<game::model::testing::FakeUserData>();
    game::model::GameServices::Instance().eventTracker = tracker;
    prefs_ = std::make_unique<app::prefs::BinaryPrefs>(folder_.Path().string(), std::make_shared<NoSync>());
    app::prefs::Prefs::SetInstance(prefs_.get());
    wasFirstInstall_ = game::model::Constants::IsFirstInstall();
  }
  void TearDown() override {
    if (const auto controller = Controller()) controller->ForceToClose();
    factory.reset();
    created.reset();
    Frames(1);
    app::prefs::Prefs::SetInstance(nullptr);
    prefs_.reset();
    platform::TweenManager::Instance().SetTimeScale(1.0);
    game::model::Constants::SetIsFirstInstall(wasFirstInstall_);
    game::model::GameServices::Instance() = {};
    TutorialViewsTest::TearDown();
  }

  // Builds and opens the tutorial; page 1 runs once the controller has opened.
  template <typename Factory = factories::BasicTutorialFactory>
  void Start(bool firstInstall = false) {
    game::model::Constants::SetIsFirstInstall(firstInstall);
    factory = std::make_shared<Factory>();
    factory->SetOnFailed([this] { ++failures; });
    factory->CreateGameController(lobby, [this](std::shared_ptr<game::model::IGameController> controller) {
      created = std::move(controller);
    });
    for (int i = 0; i < 10 && !created; ++i) Frames(1);
    ASSERT_NE(created, nullptr);
  }

  // The variant tutorial or the basic one.
  void StartFor(bool variant, bool firstInstall) {
    if (variant) {
      Start<factories::VariantTutorialFactory>(firstInstall);
    } else {
      Start<factories::BasicTutorialFactory>(firstInstall);
    }
  }

  std::shared_ptr<controllers::TutorialController> Controller() const {
    return factory ? std::dynamic_pointer_cast<controllers::TutorialController>(factory->TutorialController())
                   : nullptr;
  }
  int PageId() const { return Controller() ? Controller()->CommandExecutor().PageId() : -1; }

  views::SmallWomanBubbleUiView& Small() const {
    return dynamic_cast<views::SmallWomanBubbleUiView&>(*factory->SmallWomanBubble());
  }
  views::BigWomanBubbleUiView& Big() const {
    return dynamic_cast<views::BigWomanBubbleUiView&>(*factory->BigWomanBubble());
  }
  views::TutorialUiView& Overlay() const {
    return dynamic_cast<views::TutorialUiView&>(*factory->BasicTutorialUiView());
  }
  views::BasicTutorialPlayerDeckView& Hand() const {
    return dynamic_cast<views::BasicTutorialPlayerDeckView&>(*factory->PlayerDeckView());
  }
  kavrik::views::HandView& PointingHand() const {
    return dynamic_cast<kavrik::views::HandView&>(*factory->HandView());
  }
  views::BasicTutorialTableView& TableView() const {
    return dynamic_cast<views::BasicTutorialTableView&>(*factory->TableView());
  }
  views::BasicTutorialPlayerUiView& Seat(int position) const {
    return dynamic_cast<views::BasicTutorialPlayerUiView&>(
        *factory->PlayerViews().at(static_cast<std::size_t>(position)));
  }
  // The deck at a table position in the tutorial's decks model.
  std::shared_ptr<game::model::Deck> Deck(int position) const;
  // The ids of the hand's card views, in fan order.
  std::vector<int> ShownHand() const {
    std::vector<int> ids;
    for (const auto* view : Hand().CardViews()) ids.push_back(view->GetCard() ? view->GetCard()->Id() : -1);
    return ids;
  }
  kavrik::views::CardView* CardInHand(int id) const {
    for (auto* view : Hand().CardViews())
      if (view->GetCard() && view->GetCard()->Id() == id) return view;
    return nullptr;
  }

  // What a player does.
  void PressSmallRight() { Small().btnRight->onClick.Invoke(); }
  void PressSmallLeft() { Small().btnLeft->onClick.Invoke(); }
  void PressBigRight() { Big().btnRight->onClick.Invoke(); }
  void PressBigLeft() { Big().btnLeft->onClick.Invoke(); }
  void Tap(int cardId) {
    auto* card = CardInHand(cardId);
    ASSERT_NE(card, nullptr) << cardId;
    Hand().OnCardViewClicked(card);
  }
  void DoubleTap(int cardId) {
    auto* card = CardInHand(cardId);
    ASSERT_NE(card, nullptr) << cardId;
    Hand().OnDoubleTap(card);
  }

  // Frames of `step` seconds until the page with `id` runs; false after `limit` seconds.
  bool RunToPage(int id, double limit = 10.0, double step = 0.05) {
    for (double t = 0.0; t < limit && PageId() != id; t += step) Frames(1, step);
    return PageId() == id;
  }
  // Seconds of `step` frames until `done` holds (at most `limit`), or -1.
  template <typename Done>
  double SecondsUntil(Done&& done, double limit = 10.0, double step = 0.05) {
    double t = 0.0;
    for (; t < limit + 1e-9; t += step) {
      if (done()) return t;
      Frames(1, step);
    }
    return -1.0;
  }
  // Frames until the small bubble has opened (at most `limit` seconds); false if it did not.
  bool WaitSmallOpened(double limit = 8.0) {
    return SecondsUntil([this] { return Small().GetBubbleState() == views::BubbleState::Opened; }, limit) >=
           0.0;
  }
  // Plays the pages before page `id` as a player who follows the tutor, so that page `id` runs.
  void PlayTo(int id);
  // Double-taps the first card of the hand that the turn lets through; false when there is none.
  bool PlayTheFreeCard() {
    for (auto* view : Hand().CardViews()) {
      if (view->GetCard() && !Hand().CheckCardBlocked(*view->GetCard())) {
        Hand().OnDoubleTap(view);
        return true;
      }
    }
    return false;
  }
  // Closes the running tutorial, so that a test can start another.
  void Stop() {
    if (const auto controller = Controller()) controller->ForceToClose();
    factory.reset();
    created.reset();
    Frames(1);
    platform::TweenManager::Instance().SetTimeScale(1.0);
    tracker->calls.clear();
    lobby->exits.clear();
    lobby->completions.clear();
  }

  std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
  std::shared_ptr<RecordingLobby> lobby = std::make_shared<RecordingLobby>();
  std::shared_ptr<factories::TutorialFactory> factory;
  std::shared_ptr<game::model::IGameController> created;
  int failures = 0;
  KeepingListener listener_;
  app::controllers::DefaultControllerFactory controllerFactory_{&listener_};
  kavrik::views::MonoViewFactory viewFactory_;
  core::testing::TempFolder folder_;
  std::unique_ptr<app::prefs::BinaryPrefs> prefs_;
  bool wasFirstInstall_ = false;
};

inline std::shared_ptr<game::model::Deck> TutorialFactoryTest::Deck(int position) const {
  const auto holder = factory ? factory->Holder() : nullptr;
  return holder && holder->DecksModel() ? holder->DecksModel()->Get(position) : nullptr;
}

inline void TutorialFactoryTest::PlayTo(int id) {
  while (PageId() > 0 && PageId() < id) {
    const int page = PageId();
    switch (page) {
      case 1:
      case 2: PressBigRight(); break;
      case 5:
        WaitSmallOpened();
        PressSmallRight();
        break;
      case 6:
        Run(0.5);
        Controller()->OnCheckRequested();
        break;
      case 8:
        WaitSmallOpened();
        for (const int card : {29, 19, 22}) Tap(card);
        Run(0.4);
        Controller()->OnDiscardRequested();
        break;
      case 10:
        WaitSmallOpened();
        DoubleTap(0);
        Run(0.1);
        WaitSmallOpened();
        PressSmallRight();
        break;
      case 11:
      case 12:
      case 13:
        WaitSmallOpened();
        DoubleTap(page == 11 ? 27 : page == 12 ? 9 : 11);
        break;
      case 14:
        Run(0.5);
        PlayTheFreeCard();
        break;
      default: break;
    }
    const auto moved = [this, page] {
      return PageId() != page || Controller()->CommandExecutor().IsCompleted();
    };
    if (SecondsUntil(moved, 12.0) < 0.0) {
      ADD_FAILURE() << "page " << page << " did not end";
      return;
    }
    if (Controller()->CommandExecutor().IsCompleted()) return;
  }
}

}  // namespace kavrik::tutorial::testing
