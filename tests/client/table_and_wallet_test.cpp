// What the assembled client shows is what the servers said, after the real sign-in of a returning
// player on the loopback servers: at a table joined without a trump, the new round's count-downs
// (after the server's count-down and after a round's end) read "NEW ROUND" whole above the
// count-down number on two phones, and the trump's icon and name show together only while there is
// a trump; a free seat is bought by touch with the amount the buy-in's slider reads in dollars;
// back in the lobby, its top bar reads the chips the server holds once the reward center (a level
// reward claimed) or the store (a pack bought by touch: the headless Google Play plugin, the
// payments backend taking the receipt, the game server's new chips) has closed. The count-downs are
// written as JPEG files a person can open (KAVRIK_CAPTURE_DIR when set).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/util/util.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/reward_center_popup_ui_view.h"
#include "meta/views/reward_center_ui_view.h"
#include "meta/views/store_ui_view.h"
#include "net/protocol/hand_messages.h"
#include "net/protocol/reward_messages.h"
#include "net/protocol/table_messages.h"
#include "platform/billing/headless_billing_plugins.h"
#include "platform/engine/engine.h"
#include "platform/java/java_host.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_label.h"
#include "tests/client/screens_as_shown.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/support/screen_checks.h"
#include "tests/views/jpeg_capture.h"
#include "tests/views/recorded_round.h"
#include "views/game_screen/game_screen_panels.h"
#include "views/seats/player_ui_view.h"
#include "views/table/table_view.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
namespace protocol = net::protocol;
using testing::OnScreen;
using testing::Shown;

constexpr const char* kSuits[] = {"Diamonds", "Clubs", "Hearts", "Spades"};
// The two phones the count-down is read on: the reference phone and a wide one.
const checks::Resolution kPhones[] = {checks::kResolutions[1], checks::kResolutions[3]};

// The shown texts of the whole scene that read `text`, by path.
std::vector<std::string> ShownTextsReading(const std::string& text) {
  std::vector<std::string> found;
  const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
  for (platform::TextLabel* label : Shown<platform::TextLabel>()) {
    if (label->Text().find(text) == std::string::npos || label->GetColor().a <= 0.0f) continue;
    const bool drawn = std::any_of(items.begin(), items.end(), [&](const platform::DrawItem& item) {
      return item.object == &label->GetSceneObject() && item.text != nullptr;
    });
    if (drawn) found.push_back(checks::PathOf(label->GetSceneObject()) + " \"" + label->Text() + "\"");
  }
  return found;
}

std::vector<std::string> ShownSuitNames() {
  std::vector<std::string> found;
  for (const char* suit : kSuits)
    for (std::string& text : ShownTextsReading(suit)) found.push_back(std::move(text));
  return found;
}

class ClientTableAndWallet : public testing::ClientInTheLobby {
 protected:
  // The billing plugins the store talks to: the headless stand-ins of the run's Java host.
  static platform::billing::HeadlessBillingPlugins& Billing() {
    auto& host = dynamic_cast<platform::JavaHost&>(platform::JavaRuntime::Instance());
    return *host.Library<platform::billing::HeadlessBillingPlugins>();
  }

  views::TableView* Table() const {
    const auto tables = Shown<views::TableView>();
    return tables.empty() ? nullptr : tables[0];
  }
  // Whether the trump icon shows, and whether its name does.
  bool IconShown() const {
    const views::TableView* table = Table();
    return table != nullptr && table->Parts().trumpIcon->GetSceneObject().ActiveInHierarchy();
  }
  bool NameShown() const {
    const views::TableView* table = Table();
    if (table == nullptr) return false;
    const platform::TextLabel* name = table->Parts().trumpIconText;
    return name->GetSceneObject().ActiveInHierarchy() && !name->Text().empty();
  }

  // Quick play from the lobby's card: the server seats the player at a table without a trump.
  void SitAtATableWithoutATrump() {
    SeatAtATable();
    Frames(60);
  }

  // The server's count-down of `seconds`, from the frame the table starts showing it.
  void CountDown(int seconds) {
    auto countDown = std::make_shared<protocol::GameCountDownResponse>();
    countDown->CountDownDuration = seconds;
    game_.Send(net::socket::testing::ResponseFrames({countDown}));
    ASSERT_TRUE(ServeUntil([this] {
      return Table()->Parts().animationController->NewRoundAnimationData().parent->ActiveInHierarchy();
    })) << "the count-down never started";
  }

  // At `seconds` into a count-down, on each phone: "NEW ROUND" is drawn whole, nothing of any
  // screen over it, above the count-down number; the screen is written as `name`_<phone>.jpg.
  void ExpectTheNewRoundReadsWhole(double seconds, const std::string& name) {
    Frames(static_cast<int>(seconds * 60.0));
    for (const checks::Resolution& phone : kPhones) {
      SCOPED_TRACE(phone.name);
      checks::UseScreen(phone);
      views::TableView* table = Table();
      ASSERT_NE(table, nullptr);
      const views::TableNewRoundAnimationData& data =
          table->Parts().animationController->NewRoundAnimationData();
      const platform::TextLabel& caption = *data.newRoundText;
      ASSERT_EQ(caption.Text(), "NEW ROUND");
      ASSERT_TRUE(caption.GetSceneObject().ActiveInHierarchy()) << "the new round is not on the screen";
      EXPECT_GE(caption.GetColor().a, 0.99f) << "the caption has not faded in";
      EXPECT_EQ(ShownTextsReading("NEW ROUND").size(), 1U) << "the caption is not drawn";
      ASSERT_TRUE(data.topLogoEmptyObject->ActiveInHierarchy());
      EXPECT_GT(data.topLogoEmptySpriteRenderer->GetColor().a, 0.0f) << "the empty frame shows behind it";
      const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
      for (platform::SceneObject* root : platform::Engine::Instance().RootObjects())
        EXPECT_EQ(checks::TextProblems(caption, *root, items), std::vector<std::string>{});
      const platform::Rect captionRect = checks::ScreenRectOf(caption.GetSceneObject());
      const platform::Rect numberRect =
          checks::ScreenRectOf(data.encounterAnimationData.encounterTMPText->GetSceneObject());
      EXPECT_GT(captionRect.YMin(), numberRect.YMax()) << "the caption lies above the number";
      const platform::TextLabel& number = *data.encounterAnimationData.encounterTMPText;
      EXPECT_FALSE(number.Text().empty()) << "no count-down number shows";
      EXPECT_GT(number.GetColor().a, 0.5f) << "no count-down number shows";
      const auto picture = views::testing::CaptureScreenAsJpeg(name + "_" + phone.name + ".jpg");
      ASSERT_TRUE(picture.has_value());
      EXPECT_EQ(picture->Width(), phone.width);
    }
    checks::UseScreen(checks::kResolutions[0]);
  }
};

TEST_F(ClientTableAndWallet, TheNewRoundReadsWholeAndTheTrumpShowsWithItsNameOnlyWhileThereIsOne) {
  SignInToTheLobby();
  SitAtATableWithoutATrump();
  {
    SCOPED_TRACE("joined without a trump");
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(NameShown());
    EXPECT_EQ(ShownSuitNames(), std::vector<std::string>{});
  }
  {
    SCOPED_TRACE("1.2 s into the server's 5 s count-down");
    CountDown(5);
    ExpectTheNewRoundReadsWhole(1.2, "new_round_count_down");
    Frames(6 * 60);
    const views::TableNewRoundAnimationData& data =
        Table()->Parts().animationController->NewRoundAnimationData();
    EXPECT_FALSE(data.parent->ActiveInHierarchy()) << "the new round outlasts its count-down";
    EXPECT_GE(data.topLogoSpriteRenderer->GetColor().a, 0.99f) << "the table's logo is back";
  }
  {
    SCOPED_TRACE("the trump revealed: icon and name together");
    auto trump = std::make_shared<protocol::TrumpInfoResponse>();
    trump->Trump = views::testing::round_detail::CardOf(38);  // a heart
    game_.Send(net::socket::testing::ResponseFrames({trump}));
    bool together = true;
    ASSERT_TRUE(ServeUntil([&] {
      together = together && IconShown() == NameShown();
      return IconShown();
    }));
    Frames(30);
    EXPECT_TRUE(together) << "the name showed without its icon or the icon without its name";
    EXPECT_TRUE(NameShown());
    EXPECT_EQ(ShownTextsReading("Hearts").size(), 1U);
  }
  {
    SCOPED_TRACE("the round's end, then the next count-down");
    auto end = std::make_shared<protocol::RoundEndResponse>();
    end->Winners = views::testing::round_detail::ListOf(
        std::vector<protocol::Record<protocol::GameUser>>{views::testing::round_detail::Seated(11, 10'200)});
    end->Kavriks = views::testing::round_detail::ListOf(std::vector<protocol::Record<protocol::GameUser>>{});
    end->UpdatedJackpotAmount = 40'000;
    end->CurrentTablePotAmount = 300;
    game_.Send(net::socket::testing::ResponseFrames({end}));
    ASSERT_TRUE(ServeUntil([&] { return !IconShown(); })) << "the icon's end animation never hid it";
    EXPECT_FALSE(NameShown());
    EXPECT_EQ(ShownTextsReading("Hearts"), std::vector<std::string>{});
    CountDown(10);
    ExpectTheNewRoundReadsWhole(5.5, "new_round_after_the_round_end");
    EXPECT_EQ(ShownTextsReading("Hearts"), std::vector<std::string>{});
    EXPECT_FALSE(IconShown());
  }
}

// A player who joined a table standing taps a free seat's sit button; the game server answers the
// buy-in's limits; a drag on the slider picks the amount, which reads in dollars, and the buy-in's
// button asks the server for the seat with that amount. On each phone, and never "Prefix is null!".
TEST_F(ClientTableAndWallet, AFreeSeatIsBoughtByTouchWithTheAmountTheSliderReadsInDollars) {
  SignInToTheLobby();
  // The player watches: the first seat is free.
  quickPlay_ = JoinWatching;
  ASSERT_TRUE(TapWhenShown("PlayNowCard", &Shown<meta::LobbyUiView>()[0]->GetSceneObject()));
  ASSERT_TRUE(ServeUntil([] { return OnScreen<views::BasicGameUiView>() && !OnScreen<meta::LobbyUiView>(); }))
      << "the table never showed";
  Frames(120);
  const struct {
    checks::Resolution phone;
    float dx;
  } cases[] = {{kPhones[0], 60.0f}, {kPhones[1], -60.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone.name);
    checks::UseScreen(c.phone);
    Frames(2);
    const std::size_t asked = Sent<protocol::FetchBuyInInfoRequest>();
    views::PlayerUiView* free = nullptr;
    for (views::PlayerUiView* seat : Shown<views::PlayerUiView>())
      if (!seat->HasUser() && seat->GetParts().sitHolder->ActiveInHierarchy()) free = seat;
    ASSERT_NE(free, nullptr) << "no free seat offers its sit button";
    ASSERT_TRUE(TapOn(*free->GetParts().sitHolder));
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::FetchBuyInInfoRequest>() == asked + 1; }))
        << "the sit button asked nothing";
    auto info = std::make_shared<protocol::FetchBuyInInfoResponse>();
    info->BuyIn = 5'000;
    info->Min = 1'000;
    info->Max = 10'000;
    info->AutoBuyIn = true;
    info->Wallet = 59'900;
    game_.Send(net::socket::testing::ResponseFrames({info}));
    ASSERT_TRUE(ServeUntil([] { return OnScreen<views::BuyInUiView>(); })) << "the buy-in never opened";
    Frames(60);
    views::BuyInUiView* panel = Shown<views::BuyInUiView>()[0];
    EXPECT_EQ(panel->walletText->Text(), "Wallet $59,900");
    const platform::TextLabel& amount = *panel->stepColorSlider->sliderTexts.front().SliderTextField;
    EXPECT_EQ(amount.Text(), "$5,000");
    ASSERT_EQ(checks::Swipe(panel->stepColorSlider->GetSceneObject(), c.dx), "");
    Frames(5);
    ASSERT_EQ(amount.Text().rfind('$', 0), 0U) << amount.Text();
    EXPECT_NE(amount.Text(), "$5,000") << "the drag moved nothing";
    EXPECT_EQ(checks::TextProblems(amount, panel->GetSceneObject()), std::vector<std::string>{});
    std::int64_t shown = 0;
    for (const char ch : amount.Text())
      if (ch >= '0' && ch <= '9') shown = shown * 10 + (ch - '0');
    const std::size_t sat = Sent<protocol::SitToPositionRequest>();
    ASSERT_TRUE(TapOn(panel->buyButton->GetSceneObject()));
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::SitToPositionRequest>() == sat + 1; }))
        << "the buy-in's button asked for no seat";
    const auto request = GameRequests<protocol::SitToPositionRequest>().back();
    EXPECT_EQ(request->BuyIn, shown) << "the seat is asked for with the amount shown";
    EXPECT_EQ(request->Position, 0) << "the seat tapped";
    EXPECT_TRUE(request->AutoBuyIn);
    // The server has not seated the player yet: the buy-in closes, the seat stays free.
    ASSERT_TRUE(ServeUntil([] { return !OnScreen<views::BuyInUiView>(); }));
  }
  checks::UseScreen(checks::kResolutions[0]);
  EXPECT_FALSE(Logged("Prefix is null!"));
}

// The lobby's top bar after a screen over it closed by its close button reads the chips of the
// profile the game server answers then: after a level reward, and after a pack bought by touch
// that the store's plugin charged, the payments backend validated and the store consumed.
TEST_F(ClientTableAndWallet, TheLobbysWalletReadsTheServersChipsOnceTheRewardCenterOrTheStoreCloses) {
  // The payments backend takes the store's receipts (set before the server serves).
  restRoutes_["/iap/v3/transactions/initialize"] = tests::TestReply{200, "{}", {}, {}, false};
  restRoutes_["/iap/v3/transactions"] =
      tests::TestReply{200, R"({"transaction":{"transaction_identifier":"srv-1"}})", {}, {}, false};
  SignInToTheLobby();
  const auto lobbyReads = [](std::int64_t chips) {
    const auto lobbies = Shown<meta::LobbyUiView>();
    if (lobbies.empty()) return false;
    std::vector<platform::TextLabel*> labels;
    testing::Collect(lobbies[0]->GetSceneObject().GetTransform(), labels);
    const std::string text = app::Util::ChipFormat(chips, false, false);
    return std::any_of(labels.begin(), labels.end(),
                       [&](const platform::TextLabel* label) { return label->Text() == text; });
  };
  ASSERT_TRUE(ServeUntil([&] { return lobbyReads(testing::kChips); }));
  std::int64_t serverChips = testing::kChips;
  profile_ = [&serverChips] {
    auto profile = testing::MyProfile();
    profile->User->ChipsForTotal = profile->User->ChipsForWallet = serverChips;
    return profile;
  };
  {
    SCOPED_TRACE("a level reward claimed, the reward center closed");
    ASSERT_TRUE(TapWhenShown("RewardCenterButton", &Shown<meta::LobbyUiView>()[0]->GetSceneObject()));
    ASSERT_TRUE(ServeUntil([] { return OnScreen<meta::RewardCenterUiView>(); }));
    // The screen's transition lifts once its content has come: wait for the answer, not for frames,
    // which an optimised build steps before the loopback server has read the request.
    ASSERT_TRUE(ServeUntil([this] { return Answered<protocol::FetchRewardCenterInfoRequest>() > 0; }));
    Frames(60);
    ASSERT_TRUE(TapWhenShown("LevelClaimButton", &Shown<meta::RewardCenterUiView>()[0]->GetSceneObject()));
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::TakeRewardRequest>() == 1; }));
    serverChips = testing::kChips + testing::kLevelRewardChips;
    auto taken = std::make_shared<protocol::LevelRewardIsTakenResponse>();
    taken->User = testing::MyProfile()->User;
    taken->User->ChipsForTotal = taken->User->ChipsForWallet = serverChips;
    game_.Send(net::socket::testing::ResponseFrames({taken}));
    ASSERT_TRUE(TapWhenShown("ClaimButton"));
    Frames(5 * 60);
    ASSERT_TRUE(TapWhenShown("CloseButton", &Shown<meta::RewardCenterUiView>()[0]->GetSceneObject()));
    EXPECT_TRUE(ServeUntil([&] { return !OnScreen<meta::RewardCenterUiView>() && lobbyReads(serverChips); }))
        << "the top bar does not read the server's chips";
  }
  {
    SCOPED_TRACE("a pack bought in the store, the store closed");
    ASSERT_TRUE(TapWhenShown("StoreButton", &Shown<meta::LobbyUiView>()[0]->GetSceneObject()));
    ASSERT_TRUE(ServeUntil([] { return OnScreen<meta::StoreUiView>(); }));
    Frames(60);
    ASSERT_NE(Billing().GooglePlay(), nullptr) << "the store has no Google Play plugin";
    const platform::billing::GooglePlayBillingBridge& plugin = *Billing().GooglePlay();
    const std::size_t consumed = Billing().CallsOf("consumeAsync").size();
    ASSERT_TRUE(TapWhenShown("BuyButton", &Shown<meta::StoreUiView>()[0]->GetSceneObject()));
    ASSERT_TRUE(ServeUntil([&] { return Billing().CallsOf("consumeAsync").size() == consumed + 1; }))
        << "the purchase did not go through the store and the payments backend";
    EXPECT_TRUE(plugin.Owned().empty()) << "the bought pack was not consumed";
    const auto requests = server_.Requests();
    const auto validations =
        std::count_if(requests.begin(), requests.end(),
                      [](const tests::RecordedRequest& r) { return r.target == "/iap/v3/transactions"; });
    EXPECT_EQ(validations, 1) << "the receipt went to the payments backend once";
    Frames(60);
    EXPECT_FALSE(Logged("OnPurchaseFailed")) << "the store reported the purchase failed";
    EXPECT_FALSE(Logged("Transaction is NOT successful")) << "the purchase was not finished";
    // The backend credited the pack; the game server tells the player.
    serverChips += 500'000;
    auto change = std::make_shared<protocol::ChipChangeForMyUserResponse>();
    change->Chips = serverChips;
    game_.Send(net::socket::testing::ResponseFrames({change}));
    Frames(3 * 60);
    ASSERT_TRUE(TapWhenShown("CloseButton", &Shown<meta::StoreUiView>()[0]->GetSceneObject()));
    EXPECT_TRUE(ServeUntil([&] { return !OnScreen<meta::StoreUiView>() && lobbyReads(serverChips); }))
        << "the top bar does not read the server's chips";
  }
}

}  // namespace
}  // namespace kavrik::client
