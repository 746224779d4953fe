// Test stand-ins for opening a table: view factories that deliver new recording views at once
// (and keep them), a card pool that is ready at once and a recording pointing hand.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/views/ui_view_factory.h"
#include "game/factories/view_factory.h"
#include "game/model/card_view_pool_handlers.h"
#include "tests/game/game_screen_test_support.h"

namespace kavrik::game::factories::testing {

using controllers::testing::FakePanel;
using model::testing::FakeDeckView;
using model::testing::FakeHud;
using model::testing::Journal;

// The view factories here answer each request with a task that is already finished, holding a new
// recording view or an exception, so code that awaits them runs through without a frame. Each view
// writes its calls into the journal passed in by the test, under a name numbered by load order,
// such as deck0 or hud3. The factories own the views through shared pointers and give out raw
// ones, both to the code under test and in their public lists. Those raw pointers hold only while
// the factory lives, and the journal must outlive both.
class FakeHand final : public tables::IHandView, public model::testing::Recorder {
 public:
  using Recorder::Recorder;
  // The setters write nothing, so the journal shows only when a hand is shown, hidden or cleared
  // and tests need not list its movements.
  void SetPosition(platform::Vector3) override {}
  void SetRotation(float) override {}
  void SetDragPosition(platform::Vector3, platform::Vector3) override {}
  void SetDragPosition(platform::Vector3, platform::Vector3, float, float, platform::LoopType) override {}
  void SetDragPositionWithBtnMargin(platform::Vector3, platform::Vector3, float, float,
                                    platform::LoopType) override {}
  void SetScale(float) override {}
  void Show(tables::HandAnimType) override { Write("Show"); }
  void Hide() override { Write("Hide"); }
  void Clear() override { Write("Clear"); }
};

class ReadyCardPool final : public model::CardViewPoolHandler {
 public:
  platform::Task<void> InitializePool() override { return platform::Task<void>::CompletedTask(); }
  void Release() override {}
};

// Callers name the interface as T, so the concrete view's pointer is converted before the task is
// made and the task has the type the factory method returns.
template <typename T>
platform::Task<T*> Ready(T* view) {
  return platform::Task<T*>::FromResult(view);
}

// Delivers new recording views at once and keeps them; `failJackpot` faults the jackpot's load.
class FakeViews final : public ViewFactory {
 public:
  // Keeps a reference, so the journal must outlive this factory and its views.
  explicit FakeViews(Journal& journal) : journal_(journal) {}
  platform::Task<tables::ITableView*> CreateTableView() override {
    return Ready<tables::ITableView>(
        Keep(std::make_shared<model::testing::FakeTableView>("table", journal_)));
  }
  platform::Task<tables::ITableView*> CreateTableViewForTutorial() override { return CreateTableView(); }
  // FakeDeckView serves as the local and the remote deck view alike, and both kinds share one
  // count: whichever is asked first is deck0.
  platform::Task<tables::IDeckView*> CreateDeckView() override { return Ready<tables::IDeckView>(NewDeck()); }
  platform::Task<tables::IPlayerDeckView*> CreatePlayerDeckView() override {
    return Ready<tables::IPlayerDeckView>(NewDeck());
  }
  platform::Task<tables::IPlayerDeckSkinView*> CreatePlayerDeckSkinView() override {
    return Ready<tables::IPlayerDeckSkinView>(
        Keep(std::make_shared<model::testing::FakeSkin>("skin", journal_)));
  }
  platform::Task<tables::IPlayerDeckView*> CreateTutorialPlayerDeckView() override {
    return CreatePlayerDeckView();
  }
  // Views that an ordinary table does not need answer with a failed load, so an unexpected request
  // surfaces as an error instead of a null view.
  platform::Task<tables::IBasicTutorialRemoteDeckView*> CreateTutorialDeckView() override {
    return Fail<tables::IBasicTutorialRemoteDeckView>();
  }
  platform::Task<tables::IJackpotView*> CreateJackpotView() override {
    // Read on each request, so a test may set the flag at any time before the load; the other
    // views are still delivered.
    if (failJackpot) return Fail<tables::IJackpotView>();
    return Ready<tables::IJackpotView>(
        Keep(std::make_shared<model::testing::FakeJackpotView>("jackpot", journal_)));
  }
  platform::Task<tables::IHandView*> CreateHand() override {
    // The name takes the list's size before the push, so the first hand is hand0.
    auto* hand = Keep(std::make_shared<FakeHand>("hand" + std::to_string(hands.size()), journal_));
    hands.push_back(hand);
    return Ready<tables::IHandView>(hand);
  }
  platform::Task<tables::IVariantPracticeGameTableView*> CreateVariantPracticeGameTableView() override {
    return Fail<tables::IVariantPracticeGameTableView>();
  }
  platform::Task<tables::IVariantPracticeGamePlayerDeckView*> CreateVariantPracticeGamePlayerDeckView()
      override {
    return Fail<tables::IVariantPracticeGamePlayerDeckView>();
  }
  platform::Task<tables::IDarkView*> CreateVariantPracticeGameDarkView() override {
    return Fail<tables::IDarkView>();
  }

  // Borrowed pointers: kept_ owns the views.
  std::vector<FakeDeckView*> decks;  // in load order
  std::vector<FakeHand*> hands;      // in load order
  bool failJackpot = false;

 private:
  template <typename T>
  T* Keep(std::shared_ptr<T> view) {
    // Converting to shared_ptr<void> keeps the original deleter, so views of unrelated types fit
    // in one list and are still destroyed as what they are.
    kept_.push_back(view);
    return view.get();
  }
  FakeDeckView* NewDeck() {
    auto* deck =
        Keep(std::make_shared<FakeDeckView>("deck" + std::to_string(decks.size()), journal_, nullptr));
    decks.push_back(deck);
    return deck;
  }
  template <typename T>
  static platform::Task<T*> Fail() {
    // The exception travels inside the task, so the caller meets it when it awaits or reads the
    // result and not at the call itself.
    return platform::Task<T*>::FromException(std::make_exception_ptr(std::runtime_error("no such asset")));
  }
  Journal& journal_;
  std::vector<std::shared_ptr<void>> kept_;
};

// The seat HUDs and the game screen's panel, delivered at once; the operations asked are listed.
class FakePanels final : public app::views::UiViewFactory {
 public:
  explicit FakePanels(Journal& journal) : journal_(journal) {}
  // Holds each operation asked of the async form, the panel's included, so count the wanted one
  // rather than take the size.
  std::vector<app::views::UiViewOperation> asked;
  std::vector<FakeHud*> huds;
  FakePanel* panel = nullptr;

 protected:
  // The callback form drops the request and the callback does not run; only the async form below
  // delivers views.
  void CreateUiView(app::views::UiViewOperation, std::function<void(app::views::IUiView*)>) override {}
  platform::Task<app::views::IUiView*> CreateUiViewAsync(app::views::UiViewOperation operation) override {
    asked.push_back(operation);
    // Every operation other than this one gets a seat HUD, which is how the basic and the variant
    // player view are both served.
    if (operation == app::views::UiViewOperation::CreateBasicGameUiView) {
      auto view = std::make_shared<FakePanel>("panel", journal_);
      // Points at the latest panel; an earlier one stays alive in kept_.
      panel = view.get();
      kept_.push_back(view);
      return platform::Task<app::views::IUiView*>::FromResult(view.get());
    }
    auto hud = std::make_shared<FakeHud>("hud" + std::to_string(huds.size()), journal_);
    huds.push_back(hud.get());
    kept_.push_back(hud);
    return platform::Task<app::views::IUiView*>::FromResult(hud.get());
  }

 private:
  Journal& journal_;
  std::vector<std::shared_ptr<app::views::IUiView>> kept_;
};

}  // namespace kavrik::game::factories::testing
