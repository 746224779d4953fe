// The remote seats' deck views on the real table view and command queue: a deal of five leaves the
// dealer 0.05 s apart, lands 0.3 s after leaving and every view goes back to the pool (silent for the
// dealer's own cards); a trick of four stays still 0.75 s, flies 0.02 s apart, pops the seat HUD's
// counter and only then raises OnAddedTrick; the trump reveal turns the controller to the seat's angles and
// restores it on the clip's end; a fold flies fresh views to the trump place; bad calls log and change
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio/audio_manager.h"
#include "app/views/ui_view_factory.h"
#include "game/commands/queueable_action_command.h"
#include "game/model/game_events_handler.h"
#include "platform/engine/transform.h"
#include "table_test_support.h"
#include "views/seats/player_ui_view.h"
#include "views/seats/remote_deck_view.h"
#include "views/seats/show_trump_command.h"

namespace kavrik::views::testing {
namespace {

using app::audio::SoundType;
using game::model::Card;
using platform::Vector3;

// Records the table position from each OnAddedTrick, so a test can tell whether the event came and
// on which frame: the trick test steps its loop until this list is no longer empty.
class Tricks final : public game::testing::NullGameEventsListener {
 public:
  void OnAddedTrick(int tablePosition) override { added.push_back(tablePosition); }
  std::vector<int> added;
};

// Three remote decks share one table: remotes[i] has table position 2 * i and stands at x = -4, 0
// or 4 with y = 2. A test therefore gets from seat to index by halving (seat 4 is remotes[2]) and
// can follow a flight between seats by x alone.
class RemoteDeckTest : public TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    audioScope_.emplace(sounds);
    tableShared = Share<game::tables::ITableView>(table);  // the deck views keep it weakly
    for (int seat = 0; seat < 3; ++seat) {
      RemoteDeckView* view = LoadView<RemoteDeckView>(app::views::ObjectName::RemoteDeck, &ViewsTest::Frames);
      ASSERT_NE(view, nullptr);
      view->SetTablePosition(seat * 2);  // seats 0, 2 and 4
      view->SetPosition({-4.0f + 4.0f * static_cast<float>(seat), 2.0f, 0.0f});
      view->SetTableView(tableShared);
      remotes.push_back(view);
      shared.push_back(Share<game::tables::IDeckView>(view));
    }
    // This needs a second loop because the list is complete only after the first; inside that one,
    // the view of seat 0 would have been given a list holding itself alone.
    for (RemoteDeckView* view : remotes) view->SetDeckViews(shared);
    table->SetDeckViews(shared);
    game::model::GameEventsHandler::Instance().Register(&tricks);
  }
  void TearDown() override {
    // The handler was given the address of a fixture member, so it must be unregistered before the
    // fixture is destroyed. The rest also runs in reverse of SetUp: views cleared, audio scope
    // closed, base fixture last.
    game::model::GameEventsHandler::Instance().UnRegister(&tricks);
    for (RemoteDeckView* view : remotes) view->Clear();
    audioScope_.reset();
    TableViewTest::TearDown();
  }
  // The card view a card part's renderer draws for (the parts are children of the view).
  static CardView* CardOf(platform::SpriteRenderer& renderer) {
    // Climbs exactly one level. A renderer on a root object, or under a parent without a CardView,
    // gives null, and HandedOut uses that to skip renderers that belong to no card.
    platform::Transform* parent = renderer.GetSceneObject().GetTransform().Parent();
    return parent != nullptr ? parent->GetSceneObject().GetComponent<CardView>() : nullptr;
  }
  static std::vector<CardView*> ShownCards() { return HandedOut(); }
  static std::vector<Card> Cards(std::initializer_list<int> ids) {
    std::vector<Card> cards;
    for (int id : ids) cards.emplace_back(id);
    return cards;
  }
  bool QueueIdle() const { return services_->executor.QueuedCount() == 0; }
  // The card views shown, by card id.
  static std::vector<CardView*> HandedOut() {
    // Works from the live renderers instead of a list kept by the decks, so a view counts only
    // while its object is active and it holds a card.
    std::vector<CardView*> out;
    for (const auto& entry : platform::SpriteRenderer::Live()) {
      platform::SpriteRenderer* renderer = entry.component;
      if (renderer == nullptr) continue;
      CardView* card = CardOf(*renderer);
      // The null test has to come first, as the next one dereferences the card. Several part
      // renderers can lead to the same view, hence the search in out, which keeps a view from
      // being listed twice.
      if (card == nullptr || !card->GetCard() || std::find(out.begin(), out.end(), card) != out.end())
        continue;
      if (!card->GetSceneObject().ActiveInHierarchy()) continue;
      out.push_back(card);
    }
    // Sorting by id makes the result independent of the order of the renderers, so folded[0] in
    // the fold test is card 20. The comparison may dereference GetCard() because views without a
    // card were skipped above.
    std::sort(out.begin(), out.end(),
              [](CardView* a, CardView* b) { return a->GetCard()->Id() < b->GetCard()->Id(); });
    return out;
  }

  RecordingAudio sounds;
  std::optional<AudioScope> audioScope_;
  Tricks tricks;
  std::shared_ptr<game::tables::ITableView> tableShared;
  std::vector<RemoteDeckView*> remotes;
  std::vector<std::shared_ptr<game::tables::IDeckView>> shared;
};

// Both passes run on one fixture, so the second also depends on the first having emptied the queue
// and given its views back. The deal goes from remotes[0] to table position 4, which is
// remotes[2].
TEST_F(RemoteDeckTest, ADealOfFiveLeavesInStepsLandsAndGoesBackToThePool) {
  for (const bool toDealer : {false, true}) {
    SCOPED_TRACE(toDealer ? "the dealer's own cards" : "another seat's cards");
    sounds.played.clear();
    const Vector3 from = remotes[0]->Position();
    remotes[0]->OnCardsDealtTo(Cards({1, 2, 3, 4, 5}), 4, true, nullptr, toDealer);
    // The views show when they leave; card id i + 1 is the i-th dealt.
    std::vector<CardView*> cards(5, nullptr);
    std::vector<double> leftAt(5, -1.0);
    std::vector<double> landedAt(5, -1.0);
    const Vector3 to = remotes[2]->Position();
    // A hundred steps of 0.01 s cover the deal with room to spare: the fifth card leaves about 0.2
    // s after the first and needs about 0.3 s to land.
    for (int frame = 1; frame <= 100; ++frame) {
      Frames(1, 0.01);
      for (CardView* card : HandedOut()) {
        const int id = card->GetCard()->Id();
        // The pointer is kept from the first sighting, since a landed view drops out of HandedOut.
        // The fifth card leaves before the first one lands, so no view comes back early enough to
        // carry a second card of the same deal.
        if (id >= 1 && id <= 5 && cards[static_cast<std::size_t>(id - 1)] == nullptr) {
          cards[static_cast<std::size_t>(id - 1)] = card;
        }
      }
      for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] == nullptr) continue;
        const bool shown = cards[i]->GetSceneObject().ActiveInHierarchy();
        if (leftAt[i] < 0.0 && shown && std::fabs(cards[i]->Position().x - from.x) > 1e-4f)
          leftAt[i] = frame * 0.01;
        // Landing is judged by position alone, without asking for shown, because the view may
        // already be hidden again by the time the frame is over.
        if (leftAt[i] >= 0.0 && landedAt[i] < 0.0 && std::fabs(cards[i]->Position().x - to.x) < 1e-4f) {
          landedAt[i] = frame * 0.01;
        }
      }
    }
    ASSERT_TRUE(std::none_of(cards.begin(), cards.end(), [](CardView* card) { return card == nullptr; }));
    EXPECT_GT(leftAt[0], 0.0);
    EXPECT_LE(leftAt[0], 0.03);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // Times are known only to the frame, so a gap may be off by one step: card 3 is due 0.15 s
      // after card 0 and passes from 0.139 to 0.161. The flight time is given two steps, 0.279 to
      // 0.321 s.
      EXPECT_NEAR(leftAt[i] - leftAt[0], 0.05 * static_cast<double>(i), 0.011) << "card " << i;
      EXPECT_NEAR(landedAt[i] - leftAt[i], 0.3, 0.021) << "card " << i;
    }
    EXPECT_EQ(remotes[2]->HeldCardViewCount(), 0u) << "a remote hand is seen only while it flies in";
    EXPECT_TRUE(ShownCards().empty());
    EXPECT_TRUE(QueueIdle());
    // One sound stands for the whole deal of five, not one per card. The list is cleared at the
    // top of the pass, so the sound of the first pass cannot spoil the zero expected in the
    // second.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), SoundType::DealerDeals),
              toDealer ? 0 : 1);
  }
}

TEST_F(RemoteDeckTest, ATrickStaysStillThenFliesThenTheCounterPopsAndOnlyThenIsAdded) {
  auto hudTask =
      factory_->CreateAsync<game::tables::IPlayerUiView>(app::views::UiViewOperation::CreatePlayerView);
  Frames(3);
  ASSERT_TRUE(hudTask.IsCompletedSuccessfully());
  auto* hud = dynamic_cast<PlayerUiView*>(hudTask.Result());
  ASSERT_NE(hud, nullptr);
  const auto sharedHud = Share<game::tables::IPlayerUiView>(hud);
  remotes[1]->SetPlayerView(sharedHud);
  ASSERT_EQ(remotes[1]->GetPlayerUiView(), sharedHud);
  remotes[0]->SetPlayerView(huds[0]);
  EXPECT_EQ(remotes[0]->GetPlayerUiView(), nullptr) << "a HUD of another kind is kept as none";
  // The count is set ahead of the trick, yet the text may not read "3" until the pop is over; the
  // loop below notes the first frame on which it does.
  hud->SetTrickCount(3);
  platform::RectTransform* counter = hud->GetParts().tfTrickBox;
  const float y0 = counter->AnchoredPosition().y;
  std::vector<game::model::ICardView*> trick;
  std::vector<CardView*> cards;
  for (int i = 0; i < 4; ++i) {
    CardView* card = CardViewPool::Instance().GetView(false);
    card->SetCard(Card(10 + i));
    // The cards start at x = -1.5, -0.5, 0.5 and 1.5. The loop below repeats this formula to tell
    // a moved card from a still one, so the two must change together.
    card->SetPosition({static_cast<float>(i) - 1.5f, 0.0f, 0.0f});
    cards.push_back(card);
    trick.push_back(card);
  }
  remotes[1]->AddTrick(trick);
  std::vector<double> movedAt(4, -1.0);
  double popAt = -1.0;
  double peakAt = -1.0;
  float peakScale = 1.0f;
  float peakY = y0;
  double textAt = -1.0;
  float scaleWhenWritten = 0.0f;
  // Ends on the frame the event arrives, after that frame's readings. Were the event raised on a
  // frame before the text is written, textAt would stay at -1 and the check of textAt - popAt
  // would fail. The cap of 200 frames (2 s) keeps a trick that never finishes from hanging the
  // test.
  for (int frame = 1; frame <= 200 && tricks.added.empty(); ++frame) {
    Frames(1, 0.01);
    const double now = frame * 0.01;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      if (movedAt[i] < 0.0 && std::fabs(cards[i]->Position().x - (static_cast<float>(i) - 1.5f)) > 1e-4f) {
        movedAt[i] = now;
      }
    }
    const float scale = counter->GetTransform().LocalScale().x;
    // The scale is read after the frame has run, so growth first seen now began during this step;
    // one frame is taken off to get the start.
    if (popAt < 0.0 && scale > 1.0001f) popAt = now - 0.01;
    // The small margin keeps the first frame that reached the peak. The height is read on that
    // same frame, so the scale of 1.1 and the lift of 16 are checked at one moment.
    if (scale > peakScale + 1e-6f) {
      peakScale = scale;
      peakY = counter->AnchoredPosition().y;
      peakAt = now;
    }
    if (textAt < 0.0 && hud->GetParts().trickText->Text() == "3") {
      textAt = now;
      scaleWhenWritten = scale;
    }
  }
  // Still for 0.75 s (the queue takes a frame or two to pass from one step to the next), then
  // 0.02 s apart.
  EXPECT_GE(movedAt[0], 0.75);
  EXPECT_LE(movedAt[0], 0.79);
  for (std::size_t i = 1; i < cards.size(); ++i) {
    // The tolerance is half a frame, so the cards have to start exactly two frames apart.
    EXPECT_NEAR(movedAt[i] - movedAt[i - 1], 0.02, 0.005) << "card " << i;
  }
  // The counter pops once the cards are in: 10 % larger and 16 higher at 0.1 s, back at 0.2 s,
  // and only then its text changes; OnAddedTrick comes last.
  EXPECT_GT(popAt, movedAt[3]);
  EXPECT_NEAR(peakScale, 1.1f, 1e-3f);
  EXPECT_NEAR(peakY, y0 + 16.0f, 0.05f);
  EXPECT_NEAR(peakAt - popAt, 0.1, 0.015);
  EXPECT_NEAR(textAt - popAt, 0.2, 0.015);
  EXPECT_NEAR(scaleWhenWritten, 1.0f, 1e-4f);
  EXPECT_NEAR(counter->AnchoredPosition().y, y0, 1e-3f);
  EXPECT_EQ(tricks.added, (std::vector<int>{2}));
  EXPECT_TRUE(ShownCards().empty()) << "the trick's views are back in the pool";
  hud->Clear();
}

TEST_F(RemoteDeckTest, AnEmptyTrickOrAThrowWithoutViewLogsAndQueuesNothing) {
  remotes[1]->AddTrick({});
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Error,
                        "[DeckView]::AddTrick: CardViews is null or count = 0 On Table."));
  // Read before a frame runs, so even a command that would finish on the next frame would still be
  // counted here.
  EXPECT_TRUE(QueueIdle());
  Frames(100, 0.01);
  EXPECT_TRUE(tricks.added.empty());
}

TEST_F(RemoteDeckTest, TheRevealTurnsTheControllerToTheSeatAndRestoresIt) {
  struct Case {
    int seat;
    Vector3 euler;
  };
  for (const Case& c : {Case{4, {-222.1f, 239.9f, -604.2f}}, Case{2, {0.0f, 0.0f, 0.0f}}}) {
    SCOPED_TRACE(c.seat);
    RemoteDeckView* deck = remotes[static_cast<std::size_t>(c.seat / 2)];
    RemoteDeckAnimationController* controller = deck->AnimationController();
    const Vector3 before = controller->Position();
    deck->SetTrumpCard(Card(7));
    Frames(2, 0.01);
    ASSERT_TRUE(controller->IsAnimating());
    const platform::Quaternion expected = platform::Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z);
    const platform::Quaternion turned = controller->Rotation();
    // A quaternion and its negative are the same rotation, and angles beyond a full turn can yield
    // either sign, so the absolute dot product is compared with 1 instead of the components.
    EXPECT_NEAR(std::fabs(turned.x * expected.x + turned.y * expected.y + turned.z * expected.z +
                          turned.w * expected.w),
                1.0f, 1e-4f);
    EXPECT_NEAR(controller->Position().x, 0.0f, 1e-5f);
    bool after = false;
    // A probe queued behind the reveal: it is still waiting after 2 + 100 frames (1.02 s) and has
    // run by 1.62 s. It writes to a local of this iteration by reference, so it must run before
    // the iteration ends.
    services_->executor.Enqueue(
        std::make_shared<game::commands::QueueableActionCommand>([&after] { after = true; }));
    Frames(100, 0.01);
    EXPECT_FALSE(after) << "the reveal holds the queue";
    Frames(60, 0.01);
    EXPECT_TRUE(after);
    EXPECT_FALSE(controller->IsAnimating());
    EXPECT_NEAR(controller->Position().x, before.x, 1e-5f);
    EXPECT_NEAR(controller->Rotation().w, 1.0f, 1e-6f);
    EXPECT_TRUE(QueueIdle());
    EXPECT_TRUE(ShownCards().empty()) << "before any deal the revealed view goes back to the pool";
  }
  EXPECT_TRUE(log_->Has(app::testing::LogLevel::Warn,
                        "[RemoteDeckView]::ShowTrumpCard: CardViews are null so not added."));
}

TEST_F(RemoteDeckTest, AFoldFliesFreshViewsToTheTrumpPlaceAndBackToThePool) {
  remotes[2]->OnCardsAreFolded(Cards({20, 21}), false);
  Frames(3, 0.01);
  // The pointers are taken in flight, because HandedOut stops listing the views once they are back
  // in the pool.
  const std::vector<CardView*> folded = HandedOut();
  EXPECT_EQ(folded.size(), 2u);
  Frames(33, 0.01);
  const Vector3 trumpPlace = table->GetTrumpCardTransform().Position;
  // The size check above does not stop the test when it fails, so this guards the indexing below.
  // The position is read 36 frames (0.36 s) after the fold, and the views must be gone by 63
  // frames.
  ASSERT_FALSE(folded.empty());
  EXPECT_NEAR(folded[0]->Position().x, trumpPlace.x, 1e-3f) << "the fold lands on the table's trump place";
  EXPECT_NEAR(folded[0]->Position().y, trumpPlace.y, 1e-3f);
  Frames(27, 0.01);
  EXPECT_TRUE(QueueIdle());
  EXPECT_TRUE(ShownCards().empty());
  remotes[2]->OnCardsAreFolded({}, false);
  Frames(2, 0.01);
  EXPECT_TRUE(QueueIdle()) << "a remote fold with no cards flies nothing";
  EXPECT_TRUE(ShownCards().empty());
}

TEST_F(RemoteDeckTest, TheTrumpShownOnTheTableGoesBackToTheHandAt2Point6) {
  CardView* card = CardViewPool::Instance().GetView(false);
  card->SetCard(Card(30));
  card->SetPosition({0.0f, -3.0f, 0.0f});
  const game::commands::CardTransform hand{
      {1.0f, -3.0f, 0.0f}, platform::Quaternion::Identity(), Vector3::One()};
  int completed = 0;
  game::model::ICardView* handedBack = nullptr;
  // Counting the calls as well as keeping the view catches a callback that fires twice, which the
  // pointer alone would not show.
  auto show = std::make_shared<ShowTrumpCommand>(card, *table, hand, 3, [&](game::model::ICardView* view) {
    ++completed;
    handedBack = view;
  });
  // The command is executed directly, not through the queue, so only the frames below drive it.
  show->Execute();
  const Vector3 trumpPlace = table->GetTrumpCardTransform().Position;
  Frames(40, 0.01);
  EXPECT_NEAR(card->Position().x, trumpPlace.x, 1e-3f);
  EXPECT_NEAR(card->Position().y, trumpPlace.y, 1e-3f);
  Frames(215, 0.01);  // 2.55 s
  EXPECT_FALSE(show->IsCompleted());
  // This brings the total from 255 to 265 frames, which pins completion between 2.55 and 2.65 s.
  Frames(10, 0.01);
  EXPECT_TRUE(show->IsCompleted());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(handedBack, static_cast<game::model::ICardView*>(card));
  EXPECT_NEAR(card->Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(card->Position().y, -3.0f, 1e-4f);
}

}  // namespace
}  // namespace kavrik::views::testing
