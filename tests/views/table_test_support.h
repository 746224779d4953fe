// Test support for the table and jackpot views: the table's services (timers, the command
// executor, the screen handler, the status texts' localized terms, filled card and chip pools)
// on top of the views fixture, seat HUDs and deck views that record what the table asks of them,
// and the real table and jackpot views loaded by name through the view loader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/localization/localization.h"
#include "app/localization/translation_package.h"
#include "app/screens/camera_controller.h"
#include "app/screens/screen_handler.h"
#include "app/util/packaged_resources.h"
#include "app/util/timer.h"
#include "app/views/view_loader.h"
#include "game/commands/command_executor_impl.h"
#include "game/model/game_events_handler.h"
#include "game/tables/deck_view.h"
#include "game/tables/player_deck_view.h"
#include "tests/game/null_views.h"
#include "views/jackpot/jackpot_view.h"
#include "views/table/table_view.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {

// Each lookup reads the public texts map anew, so a test can change an entry mid-run and the next
// text asked for follows it.
class Terms final : public app::localization::ILocalizationService {
 public:
  // The test's own texts first, then the game's table (resources/Localization.tsv), in which the
  // buttons' captions read; a term neither has comes back as it is.
  std::string GetTranslation(const std::string& term) override {
    const auto found = texts.find(term);
    if (found != texts.end()) return found->second;
    // An empty answer counts as missing, so a term with a blank entry in the game's table also
    // comes back as the term itself. A blank entry in texts is returned blank.
    std::string text = GameTable().GetTranslation(term, app::localization::TranslationPackage::Request{});
    return text.empty() ? term : text;
  }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return std::string("EN"); }

  // One table serves every Terms object in the process. It is read on the first call that falls
  // through to it, and later tests reuse it.
  static app::localization::TranslationPackage& GameTable() {
    static app::localization::TranslationPackage table;
    // The static bool exists to run the lambda once. A failed read is not tried again: the table
    // stays empty and terms missing from texts then read as their own names.
    static const bool loaded = [] {
      const auto file = app::util::PackagedResources::Find("Localization.tsv");
      // The limit passed is 8 << 20 = 8,388,608 bytes. Both a file that is not found and a failed
      // read end as nullopt, so Load sees real text only.
      const auto text =
          file ? app::util::PackagedResources::ReadSmallFile(*file, std::uintmax_t{8} << 20) : std::nullopt;
      if (text) table.Load(*text);
      return text.has_value();
    }();
    (void)loaded;
    return table;
  }

  // These entries win over the game's table, which lets tests compare exact strings whatever the
  // table says. {0} takes the amount: 1,500,000 in the second entry shows as "$1.50 M over the
  // limit".
  std::map<std::string, std::string> texts{{"pot_limit_status_reached", "The pot has reached {0}"},
                                           {"pot_limit_status_exceeded", "{0} over the limit"},
                                           {"wait_for_next_hand", "Wait for the next hand"},
                                           {"tie_status_text", "Tie"},
                                           {"wait_for_decision", "Waiting for decisions"},
                                           {"waiting_for_the_players", "Waiting for players"}};
};

// A seat HUD that logs chip and animation calls as strings in the order they arrive, so a test can
// compare the whole sequence. Its queries answer from plain fields, with no scene object behind
// them.
class RecordingHud : public game::testing::NullPlayerUiView {
 public:
  explicit RecordingHud(int position) { SetTablePosition(position); }
  void SetUserChips(std::int64_t chips) override {
    shownChips = chips;
    calls.push_back("SetUserChips(" + std::to_string(chips) + ")");
  }
  void PlayShakeAnimation() override { calls.push_back("Shake"); }
  void PlayJackpotOpponentAnimation() override { calls.push_back("JackpotOpponent"); }
  void UpdateChip(bool) override { calls.push_back("UpdateChip"); }
  // The win is the new total less the chips now shown: 1500 after 1000 gives 500. It has to be
  // asked before SetUserChips, which moves shownChips and would make the difference 0.
  std::int64_t GetWinningChipAmount(std::int64_t after) const override { return after - shownChips; }
  // Completes inside the call and ignores the delay, so no frames are needed. The entry is logged
  // before the callback runs, so whatever the callback asks of this HUD is logged after it. An
  // empty callback is allowed.
  void PlayChipsWinAnimation(std::int64_t amount, float delay, Action onCompleted) override {
    calls.push_back("ChipsWin(" + std::to_string(amount) + ")");
    (void)delay;
    if (onCompleted) onCompleted();
  }
  bool HasUser() const override { return hasUser; }
  std::int64_t GetCurrentChips() const override { return shownChips; }
  // RoundEnd is dropped, so GetPlayerGameState keeps answering with the state the seat had before
  // the round ended.
  void UpdatePlayerGameState(game::tables::PlayerGameState state) override {
    if (state != game::tables::PlayerGameState::RoundEnd) state_ = state;
  }
  game::tables::PlayerGameState GetPlayerGameState() const override { return state_; }

  std::vector<std::string> calls;
  // The starting amount the tests count on: a win that brings the seat to 1500 is logged as 500.
  std::int64_t shownChips = 1000;
  bool hasUser = true;

 private:
  game::tables::PlayerGameState state_ = game::tables::PlayerGameState::None;
};

// A seat's deck reduced to a place and a record of its tricks. One stored point answers for
// Position, GetPosition and ThrowPosition, so a card thrown from this deck starts where the table
// last put it.
class RecordingDeckView final : public game::tables::IDeckView {
 public:
  explicit RecordingDeckView(int position) : position_(position) {}
  int TablePosition() const override { return position_; }
  void SetTablePosition(int position) override { position_ = position; }
  platform::Vector3 Position() const override { return position3_; }
  void SetPosition(platform::Vector3 position) override { position3_ = position; }
  void Clear() override {}
  void SetDeckViews(const std::vector<std::shared_ptr<game::tables::IDeckView>>&) override {}
  void SetTableView(std::shared_ptr<game::tables::ITableView>) override {}
  void SetPlayerView(std::shared_ptr<game::tables::IPlayerUiView>) override {}
  platform::Vector3 ThrowPosition() const override { return position3_; }
  // The command is let go without being completed, so nothing that waits on it hears from this
  // deck.
  void OnCardsDealtTo(const std::vector<game::model::Card>&, int, bool,
                      std::shared_ptr<game::commands::WaitForActionCommand>, bool) override {}
  void SetTrumpCard(const game::model::Card&) override {}
  void StartTimer(std::shared_ptr<app::util::Timer>) override {}
  void EndTimer() override {}
  void OnCardsAreFolded(const std::vector<game::model::Card>&, bool) override {}
  void OnTurnEnded() override {}
  void OnCardThrownToTable(const game::model::Card&) override {}
  void SetNumberOfDiscardedCards(int) override {}
  void SetChecked() override {}
  void SetFolded() override {}
  void OnCardsAreDiscarded(const std::vector<game::model::Card>&, const std::vector<int>&,
                           std::function<void()>) override {}
  platform::Vector3 GetPosition() const override { return position3_; }
  std::shared_ptr<game::tables::IPlayerUiView> GetPlayerUiView() const override { return nullptr; }
  void SetTrumpOnTable() override { ++trumpOnTable; }
  // Copies the list of pointers, not the cards. The deck does not own the views, so a test should
  // look through them only while they exist.
  void AddTrick(const std::vector<game::model::ICardView*>& cardViews) override {
    tricks.push_back(cardViews);
  }

  int trumpOnTable = 0;
  std::vector<std::vector<game::model::ICardView*>> tricks;

 private:
  int position_;
  platform::Vector3 position3_;
};

// The local deck as the hand view sees it: it records what the hand asks and refuses every throw.
class RecordingPlayerDeck : public game::tables::IPlayerDeck {
 public:
  void SetTrumpOnTable() override {}
  void SelectCardForDiscard(const game::model::Card& card) override { selected.push_back(card.Id()); }
  void ForceCardsToDeck(const std::vector<game::model::Card>&,
                        std::shared_ptr<game::commands::WaitForActionCommand>) override {}
  // The id is noted before the refusal, so throwTries counts attempts, repeats included, and not
  // cards that left the hand.
  bool TryToThrowCard(const game::model::Card& card) override {
    throwTries.push_back(card.Id());
    return false;
  }
  platform::Vector3 GetCheckOrFoldPosition() const override { return {}; }
  void WaitToEnableHandView() override {}
  void OnChangePosition(platform::Vector3) override {}
  void SetCheckOrFoldUiView(std::shared_ptr<game::tables::IDecisionUiView>) override {}
  void SetStandOrDiscardUiView(std::shared_ptr<game::tables::IDecisionUiView>) override {}
  platform::Vector3 GetInfoBarScreenPosition() const override { return {}; }
  void ResetTrumpCardAnimations() override {}

  std::vector<int> selected;
  std::vector<int> throwTries;
};

// The table's services for the views fixture.
class TableServices {
 public:
  // Sets process-wide state that views look up for themselves, so an object of this class has to
  // exist before the first view is loaded and outlast the last one.
  TableServices() {
    platform::Resources::Instance().RegisterPrefab("ScreenHandler", [](platform::SceneObject& root) {
      root.AddComponent<app::screens::ScreenHandler>();
    });
    // Without a main camera the controller is left out and construction still succeeds.
    if (platform::Camera* camera = platform::Camera::Main()) {
      camera->GetSceneObject().AddComponent<app::screens::CameraController>();
    }
    app::localization::Localization::SetService(terms);
    // Starts from a fresh events handler, so subscriptions left by an earlier test cannot fire in
    // this one. The destructor does the same for the next test.
    game::model::GameEventsHandler::ResetInstance();
  }
  // The body runs before the members are destroyed, so the global service pointer is cleared while
  // terms still exists.
  ~TableServices() {
    app::localization::Localization::SetService(nullptr);
    game::model::GameEventsHandler::ResetInstance();
  }
  // A copy's destructor would clear the global localization service while the first object still
  // relied on it.
  TableServices(const TableServices&) = delete;
  TableServices& operator=(const TableServices&) = delete;

  std::shared_ptr<Terms> terms = std::make_shared<Terms>();
  app::util::TimerHandlerImpl timers;
  game::commands::CommandExecutorImpl executor;
};

// Loads a view by name, stepping frames until the load ends. A failed load records a non-fatal
// failure and returns null, so the caller has to check the pointer before using it.
template <typename View>
View* LoadView(app::views::ObjectName name, void (*frames)(int, double)) {
  auto task = app::views::ViewLoader::Instance()->GetMonoView<View>(name);
  // At most five frames at 60 per second; a load that is already complete takes none. The cap
  // turns a stuck load into a failed test instead of an endless loop.
  for (int i = 0; i < 5 && !task.IsCompleted(); ++i) frames(1, 1.0 / 60.0);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
}

// A shared pointer to a view its scene object owns. The deleter takes the view's own type: turning a
// pointer to a derivable view into a virtual base reads the object, which may be gone by then.
template <typename Interface, typename View>
std::shared_ptr<Interface> Share(View* view) {
  // The empty deleter means the last holder to let go destroys nothing. The pointer also keeps
  // nothing alive, so holders must drop it before the scene object goes.
  return std::shared_ptr<Interface>(view, [](View*) {});
}

// Fixture with the real table and jackpot views wired to each other and to eight recording seats.
// Tests may replace the HUD and deck lists through the setters.
class TableViewTest : public ViewsTest {
 protected:
  // The order matters: services first, then the card and chip pools, then the views that draw on
  // them, and the wiring last, once both views are known to exist.
  void SetUp() override {
    ViewsTest::SetUp();
    services_ = std::make_unique<TableServices>();
    FillCardPool();
    auto chips = game::model::ChipViewPoolHandler::Instance()->InitializePool();
    // The chip pool fills over frames, so it gets three before its task is checked.
    Frames(3);
    ASSERT_TRUE(chips.IsCompletedSuccessfully());
    table = LoadView<TableView>(app::views::ObjectName::Table, &ViewsTest::Frames);
    jackpot = LoadView<JackpotView>(app::views::ObjectName::Jackpot, &ViewsTest::Frames);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(jackpot, nullptr);
    for (int seat = 0; seat < 8; ++seat) {
      huds.push_back(std::make_shared<RecordingHud>(seat));
      decks.push_back(std::make_shared<RecordingDeckView>(seat));
    }
    std::vector<std::shared_ptr<game::tables::IPlayerUiView>> hudList(huds.begin(), huds.end());
    table->SetPlayerViews(hudList);
    table->SetDeckViews({decks.begin(), decks.end()});
    // Each view holds the other through a non-owning pointer, so the pair forms no ownership
    // cycle.
    table->SetJackpotView(Share<game::tables::IJackpotView>(jackpot));
    jackpot->SetTableView(Share<game::tables::ITableView>(table));
    jackpot->SetPlayerViews(hudList);
  }
  // Undoes SetUp backwards: the views let go of seats and services before those are destroyed. The
  // null checks cover a SetUp that stopped early and a test that destroyed the table itself.
  void TearDown() override {
    if (table != nullptr) table->Clear();
    if (jackpot != nullptr) jackpot->Clear();
    huds.clear();
    decks.clear();
    services_.reset();
    ViewsTest::TearDown();
  }
  // Frames of `step` seconds until `seconds` have passed.
  static void Run(double seconds, double step = 0.05) {
    // The 1e-9 margin keeps rounding left over from repeated subtraction from adding a frame. A
    // time that is no multiple of the step is rounded up: 0.12 s at 0.05 runs three frames.
    for (double left = seconds; left > 1e-9; left -= step) Frames(1, step);
  }

  // Held by pointer so that the services are made after the base SetUp and destroyed before the
  // base TearDown.
  std::unique_ptr<TableServices> services_;
  // Not owned: the scene object owns the view. A test that destroys it has to set this to null, or
  // TearDown would call Clear on a dead view.
  TableView* table = nullptr;
  JackpotView* jackpot = nullptr;
  std::vector<std::shared_ptr<RecordingHud>> huds;
  std::vector<std::shared_ptr<RecordingDeckView>> decks;
};

}  // namespace kavrik::views::testing
