// The offline tutorial's table as its assembly builds it, on the tutorial's real views in the
// headless engine: the tutorial table, hand, opponents' hands and seat HUDs, the hand's frame, the
// pointing hand and both tutor bubbles, under the tutorial table, decks and jackpot models and one
// references holder. The game service is connected to a loopback game server the test runs, so a
// test can see what reaches the wire and send frames the tutorial must ignore.
//
// The local user (kMe) sits at table position 0, opponents at 2 and 3; the dealer of round 1 is
// the deck at position 3.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/factories/game_factories.h"
#include "game/model/game_services.h"
#include "game/model/jackpot.h"
#include "net/socket/game_service.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"
#include "tests/tutorial/tutorial_views_fixture.h"
#include "tutorial/model/basic_tutorial_animations.h"
#include "tutorial/model/basic_tutorial_player_deck.h"
#include "tutorial/model/basic_tutorial_references_holder.h"
#include "tutorial/model/basic_tutorial_remote_deck.h"
#include "tutorial/model/basic_tutorial_table.h"
#include "tutorial/views/bubble_ui_views.h"
#include "tutorial/views/tutorial_player_ui_view.h"
#include "tutorial/views/tutorial_table_views.h"
#include "views/mono_view_factory.h"
#include "views/seats/hand_view.h"
#include "views/seats/player_deck_skin_view.h"

namespace kavrik::tutorial::testing {

using game::model::Card;
using game::model::testing::kMe;
using net::socket::testing::Bytes;

inline std::vector<int> IdsOf(const std::vector<Card>& cards) {
  std::vector<int> ids;
  ids.reserve(cards.size());

  for (const Card& card : cards) ids.push_back(card.Id());
  return ids;
}

class TutorialGameTest : public views::testing::TutorialViewsTest {
 protected:
  void SetUp() override {
    TutorialViewsTest::SetUp();
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<game::model::testing::FakeUserData>();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    LoadTutorialViews();
    BuildModels();
  }
  void TearDown() override {
    // As the tutorial's close does: the queued view work ends before the views are released.
    services_->executor.ForceToFinish();
    if (holder && !holderCleared_) holder->Clear();
    holder.reset();
    playerDeck.reset();
    remoteDecks.clear();
    tableModel.reset();
    jackpotModel.reset();
    decksModel.reset();
    Frames(1);
    net::socket::GameService::Instance().Disconnect();
    net::socket::GameService::ResetInstance();
    socket_.reset();
    game::model::GameServices::Instance() = {};
    TutorialViewsTest::TearDown();
  }

  void LoadTutorialViews() {
    tutorialTable =
        dynamic_cast<views::BasicTutorialTableView*>(Await(viewFactory_.CreateTableViewForTutorial()));
    ASSERT_NE(tutorialTable, nullptr);
    handView =
        dynamic_cast<views::BasicTutorialPlayerDeckView*>(Await(viewFactory_.CreateTutorialPlayerDeckView()));
    ASSERT_NE(handView, nullptr);
    skin = kavrik::views::testing::LoadView<kavrik::views::PlayerDeckSkinView>(
        app::views::ObjectName::PlayerDeckSkinView, &Frames);
    ASSERT_NE(skin, nullptr);
    pointingHand =
        kavrik::views::testing::LoadView<kavrik::views::HandView>(app::views::ObjectName::Hand, &Frames);
    // The tutorial's own jackpot: clearing the holder releases it.
    tutorialJackpot = kavrik::views::testing::LoadView<kavrik::views::JackpotView>(
        app::views::ObjectName::Jackpot, &Frames);
    ASSERT_NE(tutorialJackpot, nullptr);
    ASSERT_NE(pointingHand, nullptr);
    small = LoadUi<views::ISmallWomanUiView, views::SmallWomanBubbleUiView>(
        app::views::UiViewOperation::CreateSmallWomanBubble);
    big = LoadUi<views::IBigWomanBubbleUiView, views::BigWomanBubbleUiView>(
        app::views::UiViewOperation::CreateBigWomanBubble);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    for (int seat = 0; seat < 8; ++seat) {
      auto* hud = LoadUi<game::tables::IPlayerUiView, views::BasicTutorialPlayerUiView>(
          app::views::UiViewOperation::CreatePlayerViewForBasicTutorial);
      ASSERT_NE(hud, nullptr);
      seats.push_back(hud);
      seatViews_.push_back(kavrik::views::testing::Share<game::tables::IPlayerUiView>(hud));
    }
    deckViews_.push_back(kavrik::views::testing::Share<game::tables::IPlayerDeckView>(handView));
    for (int seat = 1; seat < 8; ++seat) {
      auto* remote =
          dynamic_cast<views::BasicTutorialRemoteDeckView*>(Await(viewFactory_.CreateTutorialDeckView()));
      ASSERT_NE(remote, nullptr);
      remoteViews_.push_back(
          kavrik::views::testing::Share<game::tables::IBasicTutorialRemoteDeckView>(remote));
      deckViews_.push_back(remoteViews_.back());
    }
    tableShared_ = kavrik::views::testing::Share<game::tables::ITableView>(tutorialTable);
    jackpotShared_ = kavrik::views::testing::Share<game::tables::IJackpotView>(tutorialJackpot);
    tutorialJackpot->SetTableView(tableShared_);
    tutorialJackpot->SetPlayerViews(seatViews_);
    game::factories::ConnectTableViews(tableShared_, jackpotShared_, seatViews_, deckViews_);
  }

  // The models over the views in the assembly's order, the seats taken and the holder made.
  void BuildModels() {
    jackpotModel = std::make_shared<game::model::Jackpot>(jackpotShared_);
    tableModel = std::make_shared<model::BasicTutorialTable>(tableShared_);
    auto list = std::make_shared<std::vector<std::shared_ptr<game::model::Deck>>>();
    playerDeck = std::make_shared<model::BasicTutorialPlayerDeck>(
        kavrik::views::testing::Share<game::tables::IPlayerDeckView>(handView),
        kavrik::views::testing::Share<game::tables::IPlayerDeckSkinView>(skin),
        std::make_unique<game::model::Player>(seatViews_[0]), checkOrFold_, standOrDiscard_);
    list->push_back(playerDeck);
    for (std::size_t k = 0; k < remoteViews_.size(); ++k) {
      remoteDecks.push_back(std::make_shared<model::BasicTutorialRemoteDeck>(
          remoteViews_[k], std::make_unique<game::model::Player>(seatViews_[k + 1])));
      list->push_back(remoteDecks.back());
    }
    decksModel = std::make_shared<game::model::DecksModel>(list);
    for (std::size_t k = 0; k < list->size(); ++k) {
      (*list)[k]->SetTablePosition(static_cast<int>(k));
      (*list)[k]->SetDecks(decksModel);
      (*list)[k]->SetTable(tableModel);
    }
    tableModel->SetDecks(decksModel);
    tableModel->SetJackpot(jackpotModel);
    jackpotModel->SetDecks(decksModel);
    playerDeck->SetUser(game::model::testing::User(kMe, 0));
    remoteDecks[1]->SetUser(game::model::testing::User(12, 2));
    remoteDecks[2]->SetUser(game::model::testing::User(13, 3));
    remoteDecks[2]->SetDealer(true);
    holder = std::make_shared<model::BasicTutorialReferencesHolder>(
        kavrik::views::testing::Share<views::IBigWomanBubbleUiView>(big),
        kavrik::views::testing::Share<views::ISmallWomanUiView>(small),
        kavrik::views::testing::Share<game::tables::IHandView>(pointingHand), decksModel, tableModel,
        jackpotModel, std::make_shared<model::BasicTutorialAnimations>());
  }

  // Clears the holder as the controller's close does; the fixture then does not clear it again.
  void ClearHolder() {
    services_->executor.ForceToFinish();
    holder->Clear();
    holderCleared_ = true;
  }
  // Round 1's deal to the player from the dealer at position 3, the cards in place afterwards.
  void DealRound1() {
    holder->RemoteDeck3()->DealCardsToDeck(holder->Round1MyPlayerCards(), 0, nullptr, true);
    Run(3.0);
  }
  // The ids of the hand's card views, in fan order.
  std::vector<int> ShownHand() const {
    std::vector<int> ids;
    for (const auto* view : handView->CardViews())
      ids.push_back(view->GetCard() ? view->GetCard()->Id() : -1);
    return ids;
  }
  // What the loopback server has read since the last call.
  Bytes Sent(std::size_t expected = 0) {
    return net::socket::testing::TakeReceived(server_, *dispatcher_, expected);
  }
  // Frames of `step` seconds with the socket's deliveries between them.
  void RunWithSocket(double seconds, double step = 0.05) {
    for (double left = seconds; left > 1e-9; left -= step) {
      dispatcher_->ProcessQueue();
      Frames(1, step);
    }
  }

  game::model::testing::Journal journal_;
  views::BasicTutorialTableView* tutorialTable = nullptr;
  views::BasicTutorialPlayerDeckView* handView = nullptr;
  kavrik::views::PlayerDeckSkinView* skin = nullptr;
  kavrik::views::HandView* pointingHand = nullptr;
  kavrik::views::JackpotView* tutorialJackpot = nullptr;
  views::SmallWomanBubbleUiView* small = nullptr;
  views::BigWomanBubbleUiView* big = nullptr;
  std::vector<views::BasicTutorialPlayerUiView*> seats;

  std::shared_ptr<game::model::Jackpot> jackpotModel;
  std::shared_ptr<model::BasicTutorialTable> tableModel;
  std::shared_ptr<model::BasicTutorialPlayerDeck> playerDeck;
  std::vector<std::shared_ptr<model::BasicTutorialRemoteDeck>> remoteDecks;  // table positions 1 to 7
  std::shared_ptr<game::model::DecksModel> decksModel;
  std::shared_ptr<model::BasicTutorialReferencesHolder> holder;

  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();

 private:
  kavrik::views::MonoViewFactory viewFactory_;
  std::shared_ptr<net::socket::SocketService> socket_;
  std::shared_ptr<game::model::testing::FakeCheckOrFold> checkOrFold_ =
      std::make_shared<game::model::testing::FakeCheckOrFold>("checkOrFold", journal_);
  std::shared_ptr<game::model::testing::FakeStandOrDiscard> standOrDiscard_ =
      std::make_shared<game::model::testing::FakeStandOrDiscard>("standOrDiscard", journal_);
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> seatViews_;
  std::vector<std::shared_ptr<game::tables::IDeckView>> deckViews_;
  std::vector<std::shared_ptr<game::tables::IBasicTutorialRemoteDeckView>> remoteViews_;
  std::shared_ptr<game::tables::ITableView> tableShared_;
  std::shared_ptr<game::tables::IJackpotView> jackpotShared_;
  bool holderCleared_ = false;
};

}  // namespace kavrik::tutorial::testing
