// Gifts at a table of four as the player meets them on the assembled client, by touch, on the
// loopback game server, at a regular and a wide phone: a tab of 14 gifts on another player's seat,
// and of 13 with the block tile on the player's own, dragged until every tile has lain whole in the
// panel clear of SEND and SEND TO ALL, its last tile picked and sent; and the seats' gift buttons,
// whose "GIFT" shows only while the player sits: none for a spectator or after Stand Up, every other
// seat's again, on its button and opening the gift panel, once the player sits down; a seat showing
// a gift it received or the block icon still takes the tap on the gift button under the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/protocol/social_messages.h"
#include "net/protocol/table_messages.h"
#include "platform/ui/draw_list.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/views/gift_panel_checks.h"
#include "tests/views/jpeg_capture.h"
#include "views/gifts/gift_ui_view.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
namespace gift_checks = views::testing::gift_checks;
namespace protocol = net::protocol;
using net::socket::testing::ResponseFrames;
using testing::Shown;

// The other players at the table of four (server seats 1 to 3).
const std::vector<std::int64_t> kOthers{11, 12, 13};
const std::vector<checks::Resolution> kPhones{checks::kResolutions[1], checks::kResolutions[3]};

views::PlayerUiView* SeatOf(std::int64_t uid) {
  for (views::PlayerUiView* seat : Shown<views::PlayerUiView>())
    if (seat->HasUser() && seat->GetUserId() == uid) return seat;
  return nullptr;
}

views::GiftUiView* GiftPanel() {
  const auto panels = Shown<views::GiftUiView>();
  return panels.empty() ? nullptr : panels[0];
}

// The labels whose "GIFT" the frame draws.
std::vector<const platform::TextLabel*> DrawnGiftCaptions() {
  std::vector<const platform::TextLabel*> drawn;
  for (const checks::DrawnText& text :
       checks::DrawnTexts(platform::DrawList::Collect(platform::DrawList::Purpose::Render)))
    if (text.label->Text() == "GIFT") drawn.push_back(text.label);
  return drawn;
}

class GiftsAtTheTable : public testing::ClientInTheLobby {
 protected:
  // The player at server seat `position`, as the game server names them seated; the seat is kept.
  protocol::Record<protocol::GameUser> Me(int position) {
    myPosition_ = position;
    auto me = views::testing::round_detail::Seated(testing::kMyUid, 5'000);
    me->Position = position;
    me->Name = std::string(testing::kPlayerName);
    me->ChipsForTotal = testing::kChips;
    return me;
  }

  // Opens the gift panel from `seat`'s gift button by touch; the game server answers its catalogue
  // request with `gifts` gifts on the first tab. The panel once its first tile takes a tap.
  views::GiftUiView* OpenGifts(views::PlayerUiView& seat, int gifts, std::size_t tiles) {
    const std::size_t asked = Sent<protocol::FetchAllGiftsRequest>();
    if (!TapWhenShown("GiftButton", &seat.GetSceneObject())) return nullptr;
    if (!ServeUntil([&] { return Sent<protocol::FetchAllGiftsRequest>() == asked + 1 && GiftPanel(); })) {
      ADD_FAILURE() << "the gift button opened no gift panel";
      return nullptr;
    }
    game_.Send(
        ResponseFrames({std::make_shared<protocol::FetchAllGiftsResponse>(gift_checks::FirstTabOf(gifts))}));
    std::string problem;
    const bool ready = ServeUntil([&] {
      views::GiftUiView* panel = GiftPanel();
      return panel != nullptr && panel->ItemViews().size() == tiles &&
             testing::Tappable(panel->ItemViews()[0]->GetSceneObject(), problem);
    });
    EXPECT_TRUE(ready) << "the tab's tiles never took a tap: " << problem;
    return ready ? GiftPanel() : nullptr;
  }
  // Picks `tile` and taps SEND: the request the game server got; the panel has gone.
  std::shared_ptr<protocol::SendGiftRequest> Send(views::GiftItemUiView& tile) {
    const std::size_t sent = Sent<protocol::SendGiftRequest>();
    if (!TapOn(tile.GetSceneObject())) return nullptr;
    // A tile of the scrolling grid takes its pick a moment after the tap.
    if (!StepUntil([&] { return tile.choseHolder->ActiveSelf(); }) || !TapWhenShown("BuyGiftButton") ||
        !ServeUntil(
            [&] { return Sent<protocol::SendGiftRequest>() == sent + 1 && GiftPanel() == nullptr; })) {
      ADD_FAILURE() << "SEND sent no gift";
      return nullptr;
    }
    return GameRequests<protocol::SendGiftRequest>().back();
  }

  // The spectator takes the free seat they tap, bought in as the buy-in offers, and the game server
  // seats them there.
  void SitDown() {
    views::PlayerUiView* free = nullptr;
    for (views::PlayerUiView* seat : Shown<views::PlayerUiView>())
      if (!seat->HasUser() && seat->GetParts().sitHolder->ActiveInHierarchy()) free = seat;
    ASSERT_NE(free, nullptr) << "no free seat offers its sit button";
    const std::size_t asked = Sent<protocol::FetchBuyInInfoRequest>();
    ASSERT_TRUE(TapOn(*free->GetParts().sitHolder));
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::FetchBuyInInfoRequest>() == asked + 1; }));
    auto info = std::make_shared<protocol::FetchBuyInInfoResponse>();
    info->BuyIn = 5'000;
    info->Min = 1'000;
    info->Max = 10'000;
    info->Wallet = 59'900;
    game_.Send(ResponseFrames({info}));
    // The panel reads the server's answer before the player moves its slider.
    ASSERT_TRUE(ServeUntil([] {
      const auto panels = Shown<views::BuyInUiView>();
      return !panels.empty() && panels[0]->walletText->Text() == "Wallet $59,900";
    }));
    const std::size_t sat = Sent<protocol::SitToPositionRequest>();
    // The player picks an amount first.
    ASSERT_EQ(checks::Swipe(Shown<views::BuyInUiView>()[0]->stepColorSlider->GetSceneObject(), -60.0f), "");
    ASSERT_TRUE(TapWhenShown("BuyButton", &Shown<views::BuyInUiView>()[0]->GetSceneObject()));
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::SitToPositionRequest>() == sat + 1; }));
    auto seated = std::make_shared<protocol::SitToPositionResponse>();
    seated->GameUser = Me(GameRequests<protocol::SitToPositionRequest>().back()->Position);
    game_.Send(ResponseFrames({seated}));
    ASSERT_TRUE(ServeUntil([] { return SeatOf(testing::kMyUid) != nullptr; })) << "the player never sat";
  }
  // Stand Up from the table's options, which slide closed by themselves, and the game server
  // stands the player up.
  void StandUp() {
    const std::size_t asked = Sent<protocol::FetchGameStateRequest>();
    ASSERT_TRUE(TapWhenShown("OptionsButton"));
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::FetchGameStateRequest>() == asked + 1; }));
    auto state = std::make_shared<protocol::FetchGameStateResponse>();
    state->CanLeave = true;
    state->IsOnPosition = true;
    game_.Send(ResponseFrames({state}));
    const std::size_t stood = Sent<protocol::StandFromPositionRequest>();
    ASSERT_TRUE(TapWhenShown("StandUpButton"));
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::StandFromPositionRequest>() == stood + 1; }));
    auto standing = std::make_shared<protocol::StandFromPositionResponse>();
    standing->GameUser = Me(myPosition_);
    game_.Send(ResponseFrames({standing}));
    ASSERT_TRUE(ServeUntil([] { return SeatOf(testing::kMyUid) == nullptr; })) << "the player never stood";
    ASSERT_TRUE(ServeUntil([] { return !testing::OnScreen<views::InGameOptionsUiView>(); }));
  }

  // At the regular phone, the screen as the JPEG `name`_1334x750.jpg.
  static void Capture(const checks::Resolution& phone, const std::string& name) {
    if (phone.width != 1334) return;
    EXPECT_TRUE(views::testing::CaptureScreenAsJpeg(name + "_" + phone.name + ".jpg").has_value());
  }

  int myPosition_ = 0;
};

TEST_F(GiftsAtTheTable, ATabOf14IsDraggedWholeIntoThePanelOnEachSeatAndItsLastGiftIsSent) {
  struct Case {
    const char* name;
    std::int64_t seat;
    int gifts;
  };
  SignInToTheLobby();
  SeatAtATable();
  for (const checks::Resolution& phone : kPhones) {
    SCOPED_TRACE(phone.name);
    checks::UseScreen(phone);
    for (const Case& c : {Case{"another player's seat: 14 gifts", kOthers[0], 14},
                          Case{"the own seat: the block tile and 13 gifts", testing::kMyUid, 13}}) {
      SCOPED_TRACE(c.name);
      views::PlayerUiView* seat = SeatOf(c.seat);
      ASSERT_NE(seat, nullptr);
      views::GiftUiView* panel = OpenGifts(*seat, c.gifts, 14);
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->ItemViews()[0]->costText->Text(), c.seat == testing::kMyUid ? "Block Gifts" : "$10");
      const std::string name = c.seat == testing::kMyUid ? "gift_tab_of_14_own_seat" : "gift_tab_of_14";
      Capture(phone, name);
      std::set<std::size_t> whole;
      for (const std::string& problem : gift_checks::TileProblems(*panel, whole)) ADD_FAILURE() << problem;
      EXPECT_EQ(whole.size(), 12u) << "two rows at first";
      // Drags up, each by a row, until the last row lies in view.
      for (int drag = 0; drag < 4 && whole.count(13) == 0; ++drag) {
        ASSERT_EQ(gift_checks::DragTiles(*panel, gift_checks::RowHeight(*panel)), "");
        for (const std::string& problem : gift_checks::TileProblems(*panel, whole)) ADD_FAILURE() << problem;
      }
      EXPECT_EQ(whole.size(), 14u) << "every tile came whole into view";
      Capture(phone, name + "_dragged");
      const auto sent = Send(*panel->ItemViews().back());
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->GiftId, c.gifts) << "the tab's last gift";
      EXPECT_EQ(sent->ReceiverId, c.seat);
      EXPECT_FALSE(sent->SendToAll);
    }
  }
}

// A seat showing a picture where its gift button lies takes the tap on that button all the same:
// another player's seat showing the gift it just received opens the gift panel for that player,
// the player's own seat showing the block icon opens it with the tile that unblocks, and another
// player's seat showing the block icon opens nothing.
TEST_F(GiftsAtTheTable, ASeatShowingAGiftOrTheBlockIconTakesTheTapOnItsGiftButton) {
  struct Case {
    const char* name;
    std::int64_t seat;
    bool opens;
    const char* firstTile;
  };
  const Case cases[] = {
      {"another player's seat blocking gifts: nothing", kOthers[2], false, ""},
      {"another player's seat showing the gift it received", kOthers[1], true, "$10"},
      {"the own seat showing the block icon", testing::kMyUid, true, "Unblock Gifts"},
  };
  SignInToTheLobby();
  SeatAtATable();
  auto sent = std::make_shared<protocol::SentGiftsResponse>();
  sent->SenderGameUser = views::testing::round_detail::Seated(kOthers[0], 9'990);
  sent->ReceiverGameUsers =
      views::testing::round_detail::ListOf(std::vector<protocol::Record<protocol::GameUser>>{
          views::testing::round_detail::Seated(kOthers[1], 10'000)});
  sent->SendedGiftPrint = gift_checks::FirstTabOf(1).GiftPrints->front();
  std::vector<std::shared_ptr<protocol::GameResponse>> news{sent};
  for (const std::int64_t blocker : {kOthers[2], testing::kMyUid}) {
    auto blocks = std::make_shared<protocol::GiftBlockPreferenceUpdatedResponse>();
    blocks->Uid = blocker;
    blocks->BlockGiftsUpdated = true;
    news.push_back(blocks);
  }
  game_.Send(ResponseFrames(news));
  // Each flight has ended: its picture shows on its seat, drawn where the gift button lies.
  ASSERT_TRUE(ServeUntil([&] {
    return std::all_of(std::begin(cases), std::end(cases), [](const Case& c) {
      const views::PlayerUiView* seat = SeatOf(c.seat);
      return seat != nullptr &&
             seat->GetParts().giftPlayerView.GiftHolder->GetSceneObject().ActiveInHierarchy();
    });
  }));
  for (const checks::Resolution& phone : kPhones) {
    SCOPED_TRACE(phone.name);
    checks::UseScreen(phone);
    const std::size_t asked = Sent<protocol::FetchAllGiftsRequest>();
    std::size_t opened = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      views::PlayerUiView* seat = SeatOf(c.seat);
      ASSERT_NE(seat, nullptr);
      const views::GiftPlayerView& gift = seat->GetParts().giftPlayerView;
      const auto items = platform::DrawList::Collect(
          platform::DrawList::Purpose::Render, checks::ScreenPointOf(gift.GiftButton->GetSceneObject()));
      EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& item) {
        return item.object == &gift.GiftHolder->GetSceneObject() && item.color.a > 0.0f;
      })) << "the seat's picture is not drawn over its gift button";
      const auto drawn = DrawnGiftCaptions();
      EXPECT_EQ(std::find(drawn.begin(), drawn.end(), gift.GiftButtonText), drawn.end())
          << "GIFT under the picture";
      if (!c.opens) {
        ASSERT_TRUE(TapWhenShown("GiftButton", &seat->GetSceneObject()));
        continue;
      }
      views::GiftUiView* panel = OpenGifts(*seat, 1, c.seat == testing::kMyUid ? 2 : 1);
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(Sent<protocol::FetchAllGiftsRequest>(), asked + ++opened)
          << "the blocking seat asked for gifts";
      EXPECT_EQ(panel->ItemViews()[0]->costText->Text(), c.firstTile);
      const auto request = Send(*panel->ItemViews().back());
      ASSERT_NE(request, nullptr);
      EXPECT_EQ(request->ReceiverId, c.seat) << "the gift panel of the seat tapped";
    }
  }
}

TEST_F(GiftsAtTheTable, GiftCaptionsShowOnlyWhileThePlayerSitsAndEachOpensTheGiftPanel) {
  SignInToTheLobby();
  quickPlay_ = JoinWatching;
  ASSERT_TRUE(TapWhenShown("PlayNowCard"));
  ASSERT_TRUE(ServeUntil([] { return std::all_of(kOthers.begin(), kOthers.end(), SeatOf); }))
      << "the table never showed its players";
  EXPECT_EQ(DrawnGiftCaptions().size(), 0u) << "a spectator is offered no gifts";
  for (const checks::Resolution& phone : kPhones) {
    SCOPED_TRACE(phone.name);
    checks::UseScreen(phone);
    SitDown();
    // Every other seat's button says GIFT, and a tap on it opens the gift panel.
    ASSERT_TRUE(ServeUntil([] { return DrawnGiftCaptions().size() >= kOthers.size(); }));
    for (const std::int64_t other : kOthers) {
      SCOPED_TRACE(other);
      views::PlayerUiView* seat = SeatOf(other);
      ASSERT_NE(seat, nullptr);
      const platform::TextLabel* caption = seat->GetParts().giftPlayerView.GiftButtonText;
      const auto drawn = DrawnGiftCaptions();
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), caption), drawn.end()) << "no GIFT on the seat";
      EXPECT_EQ(checks::TextProblems(*caption, seat->GetSceneObject()), std::vector<std::string>{});
    }
    views::GiftUiView* panel = OpenGifts(*SeatOf(kOthers[1]), 1, 1);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(Send(*panel->ItemViews()[0]), nullptr);

    StandUp();
    ASSERT_TRUE(ServeUntil([] { return DrawnGiftCaptions().empty(); })) << "a GIFT stays on a seat";
    Capture(phone, "seats_of_a_standing_player");
  }
}

}  // namespace
}  // namespace kavrik::client
