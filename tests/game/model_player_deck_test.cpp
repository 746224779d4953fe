// PlayerDeck: the local hand, the local turn and its throw, the frame's visibility, and the two
// decisions of the round (check or fold, stand or discard) with their countdowns, the discard
// selection, the new hand after the discards and the round end.
#include <gtest/gtest.h>

#include "app/audio/i_audio_service.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::model::testing {
namespace {

using net::protocol::GameStartResponse;
using net::protocol::RoundEndResponse;
using net::protocol::StartDiscardResponse;
using net::protocol::ThrowableCardsResponse;
using net::protocol::ThrownCardResponse;
using net::protocol::TurnInfoResponse;
using net::protocol::UserHandUpdateResponse;

// Writes sound effects into the journal that the views also use, so sounds and view calls appear
// in one order. Music and stopping are not recorded, and each effect gets the same handle, 1.
class RecordingAudio final : public app::audio::IAudioService {
 public:
  explicit RecordingAudio(Journal& journal) : journal_(journal) {}
  void PlayMusic(app::audio::SoundType) override {}
  void StopMusic(bool, float) override {}
  std::uint64_t PlaySfx(app::audio::SoundType type, bool) override {
    journal_.push_back("sound." + app::audio::ToString(type));
    return 1;
  }
  void StopSfx(std::uint64_t) override {}

 private:
  Journal& journal_;
};

class PlayerDeckTest : public SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    // The audio manager is shared by the whole process and is handed a plain pointer to a member
    // of this fixture. TearDown takes it out again while audio_ still exists.
    app::audio::AudioManager::Instance().SetAudioService(&audio_);
    Seat({{0, User(kMe, 0)}, {1, User(11, 1)}});
    // The tests below rely on this hand of the ids 1 to 5.
    hand_->SetInitialCards({Card(1), Card(2), Card(3), Card(4), Card(5)});
  }
  void TearDown() override {
    app::audio::AudioManager::Instance().SetAudioService(nullptr);
    SeatsTest::TearDown();
  }
  // Has to come before MyTurn, since no turn is queued without a list of throwable cards.
  static void Throwable(const std::vector<int>& ids) {
    auto throwable = Response<ThrowableCardsResponse>();
    throwable->ThrowableCards = ServerCards(ids);
    Receive(throwable);
  }
  // Only queues the start of the turn; a frame must follow before the turn is open. Tests use
  // Frame(0) for that, which leaves the countdown untouched.
  static void MyTurn(std::int32_t seconds = 10) {
    auto turn = Response<TurnInfoResponse>();
    turn->Uid = kMe;
    turn->TurnTime = seconds;
    Receive(turn);
  }
  // Serves two situations: confirming a card the player has already thrown, and throwing one for
  // the player after the time has run out.
  static void ServerThrows(int cardId) {
    auto thrown = Response<ThrownCardResponse>();
    thrown->Uid = kMe;
    thrown->ServerCard = std::make_shared<ServerCard>();
    thrown->ServerCard->Id = cardId;
    Receive(thrown);
  }
  // Opens a window of 10 seconds. The frame is needed because the opening waits in the queue after
  // the response has been received.
  void OpenDiscard() {
    auto start = Response<StartDiscardResponse>();
    start->DiscardTime = 10;
    Receive(start);
    Frame(0);
  }

  RecordingAudio audio_{journal_};
};

TEST_F(PlayerDeckTest, AThrowIsTakenOnlyDuringTheTurnAndOnlyOfACardTheServerListed) {
  Throwable({4, 2});
  EXPECT_EQ(Ids(*hand_->ThrowableCards()), "2,4") << "the hand's order, not the server's";
  MyTurn();
  EXPECT_FALSE(hand_->TryToThrowCard(Card(2))) << "the queued turn start has not run";
  Frame(0);
  EXPECT_FALSE(hand_->TryToThrowCard(Card(3))) << "in the hand but not listed";
  EXPECT_TRUE(socket_->thrownCardIds.empty());

  journal_.clear();
  EXPECT_TRUE(hand_->TryToThrowCard(Card(2)));
  EXPECT_EQ(socket_->thrownCardIds, std::vector<int>{2});
  // The card leaves the hand and lies on the table at once, before the server has answered.
  EXPECT_EQ(Ids(hand_->GetAllCards()), "1,3,4,5");
  EXPECT_EQ(Ids(table_->ThrownCards()), "2");
  EXPECT_EQ(Calls("view0"), (Journal{"view0.Thrown(2)", "view0.OnTurnEnded"}));
  EXPECT_EQ(Calls("tracker"), Journal{"tracker.CardThrow(2,user,0s)"});
  EXPECT_FALSE(hand_->TryToThrowCard(Card(4))) << "one throw per turn";
  EXPECT_FALSE(huds_[0]->timer_->IsCompleted()) << "the server's confirmation ends the timer";

  journal_.clear();
  ServerThrows(2);
  Frame(0);
  // The confirmation names a card that is already on the table, so it must not be added again: "2"
  // and not "2,2".
  EXPECT_EQ(Ids(table_->ThrownCards()), "2");
  EXPECT_TRUE(Calls("tracker").empty()) << "the turn was reported once";
  EXPECT_EQ(Calls("hud0.EndTimer").size(), 1u);
}

TEST_F(PlayerDeckTest, TheCardTheServerThrowsWhenTheTurnRunsOutIsReportedAsNotTheUsers) {
  Throwable({1, 5});
  MyTurn(2);
  Frame(0);
  Frames(1.0);  // 0.9 s: the local turn closes on screen, nothing is sent
  EXPECT_FALSE(hand_->TurnStarted());
  EXPECT_TRUE(socket_->thrownCardIds.empty());
  journal_.clear();
  // Nothing was sent by the player, so the server's choice is what removes card 5 from the hand.
  // The report then says "server" where a throw by the player says "user".
  ServerThrows(5);
  EXPECT_EQ(Ids(hand_->GetAllCards()), "1,2,3,4");
  EXPECT_EQ(Calls("tracker"), Journal{"tracker.CardThrow(5,server,0s)"});
}

TEST_F(PlayerDeckTest, TheLocalTurnLightsTheNeonAndPlaysBothTurnSounds) {
  Throwable({1});
  MyTurn();
  EXPECT_EQ(Calls("view0.OnTurnStarted"), Journal{"view0.OnTurnStarted(1)"})
      << "asked when the turn is queued";
  // The view hears of the turn as soon as it is queued, but the sounds wait until the queued start
  // runs in the next frame.
  EXPECT_TRUE(Calls("sound").empty());
  Frame(0);
  EXPECT_EQ(Calls("sound"), (Journal{"sound.TurnMyPlayer", "sound.TurnNextPlayer"}));
  EXPECT_EQ(Calls("skin"), Journal{"skin.NeonOpen"});
  EXPECT_TRUE(hand_->TurnStarted());
}

TEST_F(PlayerDeckTest, WithoutAThrowableListNoTurnIsQueued) {
  MyTurn();
  Frame(0);
  EXPECT_FALSE(hand_->TurnStarted());
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Error,
                         "[PlayerDeck]::OnTurnStarted: ThrowableCards or PlayerDeckView is null."));
}

TEST_F(PlayerDeckTest, AParkedHandViewKeepsTheFrameClosedWhileTheLocalUserSits) {
  struct Case {
    std::string name;
    bool sitting;
    float x;
    Journal onUpdate;
    Journal onMove;
  };
  // A parked view is one at x = 9999. A sitting user's frame opens only with the view on the
  // table, and parking it makes no call at all. For a watching user the update closes the frame
  // wherever the view is, while a move closes it only when the view is parked.
  const Case cases[] = {
      {"sitting, on the table", true, 0.0F, {"skin.Open"}, {"skin.Open"}},
      {"sitting, parked", true, 9999.0F, {}, {}},
      {"watching, parked", false, 9999.0F, {"skin.Close"}, {"skin.Close"}},
      {"watching, on the table", false, 0.0F, {"skin.Close"}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // OnUpdateUsers is given no position, so the view's own has to be set to the case's x as well.
    views_[0]->worldPosition = {test.x, 0.0F, 0.0F};
    journal_.clear();
    hand_->OnUpdateUsers(test.sitting, false);
    EXPECT_EQ(Calls("skin"), test.onUpdate);
    journal_.clear();
    hand_->OnChangePosition({test.x, 0.0F, 0.0F});
    EXPECT_EQ(Calls("skin"), test.onMove);
  }
}

TEST_F(PlayerDeckTest, CheckOrFoldRunsItsCountdownFromTheRoundStart) {
  struct Case {
    std::string name;
    std::int64_t startMs;
    float seconds;
  };
  // A round that starts now with 8 seconds gets a countdown of 7.9. One that started 60 seconds
  // ago would have 8 - 60 = -52 seconds left and gets a short countdown of 0.3 instead, so the
  // decision still runs out in the usual way.
  const Case cases[] = {{"started now", kNowMs, 7.9F}, {"deadline long gone", kNowMs - 60000, 0.3F}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto start = Response<GameStartResponse>();
    start->Time = test.startMs;
    start->CheckOrFoldTime = 8;
    Receive(start);
    hand_->WaitToEnableHandView();
    journal_.clear();
    hand_->SetTrumpOnTable();
    ASSERT_NE(views_[0]->timer_, nullptr);
    EXPECT_FLOAT_EQ(views_[0]->timer_->Duration(), test.seconds);
    EXPECT_EQ(Calls("checkOrFold"), (Journal{"checkOrFold.SetTimer", "checkOrFold.Open(7)"}));
    // The hand view is shown from this callback, that is, once the panel reports that it has
    // opened.
    checkOrFold_->onOpened();
    EXPECT_EQ(Calls("view0").back(), "view0.ShowHandView");
    journal_.clear();
    hand_->TryToCheckOrFold(true);  // the player's check; the countdown then runs out
    // Long enough for either countdown, 7.9 or 0.3 seconds. A single Close shows that the
    // countdown does not answer again after the player has.
    Frames(8.0);
    EXPECT_EQ(Calls("checkOrFold"), Journal{"checkOrFold.Close"});
    EXPECT_EQ(Calls("skin.NeonClose").size(), 1u);
    // Drops the old timer, so the null check in the next case proves that a new one was made.
    views_[0]->timer_.reset();
  }
}

TEST_F(PlayerDeckTest, TheDiscardSelectionTogglesAndTellsTheDiscardButton) {
  hand_->SelectCardForDiscard(Card(1));
  EXPECT_TRUE(Calls("standOrDiscard").empty()) << "outside the discard window nothing changes";
  OpenDiscard();
  EXPECT_TRUE(hand_->DiscardIsInProgress());
  journal_.clear();
  hand_->SelectCardForDiscard(Card(4));
  hand_->SelectCardForDiscard(Card(4));
  // Card 4 was selected and then unselected before this, which turned the button to "discard" and,
  // with nothing selected, back to "pass". The loop selects all five cards, so each step reports
  // "discard" again.
  for (int id = 1; id <= 5; ++id) hand_->SelectCardForDiscard(Card(id));
  EXPECT_EQ(Calls("standOrDiscard"),
            (Journal{"standOrDiscard.DiscardButton(discard)", "standOrDiscard.DiscardButton(pass)",
                     "standOrDiscard.DiscardButton(discard)", "standOrDiscard.DiscardButton(discard)",
                     "standOrDiscard.DiscardButton(discard)", "standOrDiscard.DiscardButton(discard)",
                     "standOrDiscard.DiscardButton(discard)"}));
  EXPECT_EQ(Ids(hand_->GetSelectedCards()), "1,2,3,4,5");
  // One entry, from the second tap on card 4; the loop does not unselect anything.
  EXPECT_EQ(Calls("view0.Unselected"), Journal{"view0.Unselected(4)"});
}

TEST_F(PlayerDeckTest, AnAnswerIsReportedOnceAndEndsTheDiscard) {
  struct Case {
    std::string name;
    bool stand;
    bool timeout;
    Journal reported;
  };
  // A discard reports the chosen card ids, here 2, while standing reports an empty list. When the
  // countdown runs out the answer is the same as standing, and just the source changes from "user"
  // to "timeout".
  const Case cases[] = {
      {"discard", false, false, {"tracker.Decision(3,user,2)"}},
      {"stand", true, false, {"tracker.Decision(2,user,)"}},
      {"the countdown runs out", true, true, {"tracker.Decision(2,timeout,)"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Opens a new window for each case, which works only if the case before has fully closed its
    // own.
    OpenDiscard();
    if (!test.stand) hand_->SelectCardForDiscard(Card(2));
    journal_.clear();
    if (test.timeout) {
      // As long as the window's DiscardTime, so the countdown answers without the player.
      Frames(10.0);
    } else {
      standOrDiscard_->onDiscardRequested(test.stand);
    }
    EXPECT_EQ(Calls("tracker"), test.reported);
    EXPECT_EQ(Calls("table.ShowStatus"), Journal{"table.ShowStatus(4,dots,0,0)"});
    EXPECT_EQ(Calls("view0.DisableCardViews").size(), test.stand ? 1u : 0u);
    // The report and the status are there at once, but the closing of the window is checked after
    // a frame has let the queue run.
    Frame(0);
    EXPECT_FALSE(hand_->DiscardIsInProgress());
    EXPECT_TRUE(hand_->GetSelectedCards().empty());
    EXPECT_EQ(Calls("standOrDiscard.Close").size(), 1u);
    // Longer than the whole window of 10 seconds, so a countdown still running would have added a
    // second report.
    Frames(11.0);  // the stopped countdown never fires
    EXPECT_EQ(Calls("tracker").size(), 1u);
  }
}

TEST_F(PlayerDeckTest, TheNewHandReplacesTheDiscardedCardsInPlace) {
  struct Case {
    std::string name;
    std::vector<int> newHand;
    Journal shown;
    std::string hand;
  };
  // The digits after "@" are places in the hand, counted from 0. In the first case 4 and 5 are
  // missing from the new hand and leave the places 3 and 4, where 40 and 41 go in. In the last
  // case 1 leaves place 0, but 9 sorts behind 5 and so appears at place 4. The middle case has the
  // same cards in another order: nothing is discarded and no new cards are shown.
  const Case cases[] = {
      {"two changed",
       {1, 2, 3, 40, 41},
       {"view0.CardsDiscarded(4,5@34)", "view0.NewCards(40,41@34)"},
       "1,2,3,40,41"},
      {"none changed", {5, 4, 3, 2, 1}, {"view0.CardsDiscarded(@)"}, "1,2,3,4,5"},
      {"the first changed",
       {9, 2, 3, 4, 5},
       {"view0.CardsDiscarded(1@0)", "view0.NewCards(9@4)"},
       "2,3,4,5,9"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Restores the hand that the previous case has changed; the expected places count from these
    // five cards.
    hand_->SetInitialCards({Card(1), Card(2), Card(3), Card(4), Card(5)});
    hand_->SetTrumpType(CardType::Spades);
    journal_.clear();
    auto update = Response<UserHandUpdateResponse>();
    update->Uid = kMe;
    update->NewHand = std::make_shared<net::protocol::ServerHand>();
    update->NewHand->serverCards = ServerCards(test.newHand);
    Receive(update);
    EXPECT_EQ(Calls("view0"), test.shown);
    EXPECT_EQ(Ids(hand_->GetAllCards()), test.hand);
    // Only the first case deals card 40, so it alone expects the trump glow. The unchanged hand
    // and the one that gains 9 expect none.
    const bool spadeDealt = test.hand.find("40") != std::string::npos;
    EXPECT_EQ(Calls("table.TrumpGlow").size(), spadeDealt ? 1u : 0u);
  }
}

TEST_F(PlayerDeckTest, AnUncontestedRoundFoldsTheFullHandWithoutText) {
  struct Case {
    std::string name;
    int winners;
    bool kavrik;
    std::size_t handSize;
    bool folds;
  };
  // The fold needs exactly one winner, an empty list of Kavriks and a hand of five cards. Each of
  // the other rows breaks one of these conditions and expects no fold.
  const Case cases[] = {
      {"one winner, nobody went Kavrik, five cards", 1, false, 5, true},
      {"a trick was played", 1, false, 4, false},
      {"someone went Kavrik", 1, true, 5, false},
      {"a tie", 2, false, 5, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<Card> cards{Card(1), Card(2), Card(3), Card(4), Card(5)};
    // Can only shorten the hand: a size of 4 drops card 5. The filler card is never used, because
    // no case asks for more than five.
    cards.resize(test.handSize, Card(0));
    hand_->SetInitialCards(cards);
    auto end = Response<RoundEndResponse>();
    // A tie is made by listing the same user twice, since the number of winners is what matters
    // here.
    end->Winners = ListOf(std::vector<Record<GameUser>>(static_cast<std::size_t>(test.winners), User(kMe)));
    end->Kavriks =
        ListOf(test.kavrik ? std::vector<Record<GameUser>>{User(11)} : std::vector<Record<GameUser>>{});
    journal_.clear();
    Receive(end);
    EXPECT_EQ(Calls("view0.Folded"), test.folds ? Journal{"view0.Folded(1,2,3,4,5,noText)"} : Journal{});
  }
}

TEST_F(PlayerDeckTest, ClearReleasesTheViewsAndControllersAndStopsListening) {
  hand_->Clear();
  EXPECT_EQ(journal_, (Journal{"view0.Clear", "skin.Clear", "checkOrFold.Clear", "standOrDiscard.Clear",
                               "hud0.Clear"}));
  journal_.clear();
  // Received after Clear, so the list must stay unset. The discard window below is the same check
  // for a response that would otherwise open it through the queue.
  Throwable({1});
  EXPECT_FALSE(hand_->ThrowableCards().has_value());
  OpenDiscard();
  EXPECT_FALSE(hand_->DiscardIsInProgress());
}

}  // namespace
}  // namespace kavrik::game::model::testing
