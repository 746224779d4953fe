// The table's buy-in panel and options menu as the player meets them on the assembled client, by
// touch, on the loopback game server, at a regular and a wide phone: the buy-in's button takes no
// press while the server's limits are on their way, then reads what its press does (a seat within
// the wallet, the store beyond it); Stand Up slides the options menu closed, taking no second
// press, and OPTIONS opens it again.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/views/lobby_ui_view.h"
#include "meta/views/store_ui_view.h"
#include "net/protocol/session_messages.h"
#include "net/protocol/table_messages.h"
#include "platform/ui/draw_list.h"
#include "tests/client/signed_in_lobby.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
namespace protocol = net::protocol;
using net::socket::testing::ResponseFrames;
using testing::OnScreen;
using testing::Shown;

const std::vector<checks::Resolution> kPhones{checks::kResolutions[1], checks::kResolutions[3]};

std::string Rgba(platform::Color c) { return fmt::format("({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a); }

// The colour the frame paints `object`'s picture with; "none" when it draws none.
std::string DrawnColour(const platform::SceneObject& object) {
  for (const platform::DrawItem& item : platform::DrawList::Collect(platform::DrawList::Purpose::Render))
    if (item.object == &object && item.text == nullptr) return Rgba(item.color);
  return "none";
}

class TablePanelsByTouch : public testing::ClientInTheLobby {
 protected:
  static views::BuyInUiView* BuyIn() {
    const auto panels = Shown<views::BuyInUiView>();
    return panels.empty() ? nullptr : panels[0];
  }
  static views::InGameOptionsUiView* Menu() {
    const auto menus = Shown<views::InGameOptionsUiView>();
    return menus.empty() ? nullptr : menus[0];
  }

  // The player, watching, taps a free seat's sit button: the buy-in panel shows, its limits asked
  // for and not answered yet.
  views::BuyInUiView* TapAFreeSeat() {
    views::PlayerUiView* free = nullptr;
    for (views::PlayerUiView* seat : Shown<views::PlayerUiView>())
      if (!seat->HasUser() && seat->GetParts().sitHolder->ActiveInHierarchy()) free = seat;
    if (free == nullptr) {
      ADD_FAILURE() << "no free seat offers its sit button";
      return nullptr;
    }
    const std::size_t asked = Sent<protocol::FetchBuyInInfoRequest>();
    if (!TapOn(*free->GetParts().sitHolder) ||
        !ServeUntil([&] { return Sent<protocol::FetchBuyInInfoRequest>() == asked + 1 && BuyIn(); })) {
      ADD_FAILURE() << "the sit button opened no buy-in";
      return nullptr;
    }
    return BuyIn();
  }

  // OPTIONS by touch; the game server answers the table state of a seated player free to leave.
  // The menu once it has slid in and its Stand Up row takes a press.
  views::InGameOptionsUiView* OpenOptions() {
    const std::size_t asked = Sent<protocol::FetchGameStateRequest>();
    if (!TapWhenShown("OptionsButton") ||
        !ServeUntil([&] { return Sent<protocol::FetchGameStateRequest>() == asked + 1 && Menu(); })) {
      ADD_FAILURE() << "OPTIONS opened no menu";
      return nullptr;
    }
    auto state = std::make_shared<protocol::FetchGameStateResponse>();
    state->CanLeave = true;
    state->IsOnPosition = true;
    game_.Send(ResponseFrames({state}));
    const bool ready = ServeUntil([] {
      views::InGameOptionsUiView* menu = Menu();
      return menu != nullptr && menu->responseHolder->ActiveSelf() &&
             StandUpRow(*menu).button->Interactable();
    });
    EXPECT_TRUE(ready) << "the menu never offered Stand Up";
    return ready ? Menu() : nullptr;
  }
  static const views::ButtonTextDuo& StandUpRow(const views::InGameOptionsUiView& menu) {
    return menu.optionButtonTextDuos[static_cast<std::size_t>(views::ButtonTextDuoType::StandUp)];
  }
};

// Before the server's answer the button shows its disabled picture and a tap on it does nothing;
// once the slider has the limits the button reads its verdict in the verdict's picture and a tap
// does what it reads: within the wallet the seat is asked for with the slider's amount, beyond it
// the store opens and no seat is asked for.
TEST_F(TablePanelsByTouch, TheBuyButtonTakesNoPressBeforeTheServersAnswerThenDoesWhatItReads) {
  struct Case {
    const char* name;
    std::int64_t wallet;
    std::string_view caption;
    bool sits;
  };
  const Case cases[] = {{"within the wallet", 59'900, views::BuyInUiView::kBuyInText, true},
                        {"beyond the wallet", 3'000, views::BuyInUiView::kBuyChipsText, false}};
  SignInToTheLobby();
  quickPlay_ = JoinWatching;
  ASSERT_TRUE(TapWhenShown("PlayNowCard"));
  ASSERT_TRUE(
      ServeUntil([] { return OnScreen<views::BasicGameUiView>() && !OnScreen<meta::LobbyUiView>(); }));
  for (const checks::Resolution& phone : kPhones) {
    SCOPED_TRACE(phone.name);
    checks::UseScreen(phone);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      views::BuyInUiView* panel = TapAFreeSeat();
      ASSERT_NE(panel, nullptr);
      platform::SceneObject& button = panel->buyButton->GetSceneObject();
      EXPECT_EQ(DrawnColour(button), Rgba(panel->buyButton->disabledSprite->Tint()))
          << "the disabled picture";
      const std::size_t sat = Sent<protocol::SitToPositionRequest>();
      ASSERT_TRUE(TapOn(button));
      ASSERT_EQ(BuyIn(), panel) << "a press before the answer closed the panel";
      EXPECT_FALSE(OnScreen<meta::StoreUiView>());

      auto info = std::make_shared<protocol::FetchBuyInInfoResponse>();
      info->BuyIn = 5'000;
      info->Min = 1'000;
      info->Max = 10'000;
      info->Wallet = c.wallet;
      game_.Send(ResponseFrames({info}));
      const app::SpritePtr& verdict = c.sits ? panel->onBuyInSprite : panel->onBuyChipsSprite;
      ASSERT_TRUE(ServeUntil([&] {
        return panel->buyButtonText->Text() == c.caption && DrawnColour(button) == Rgba(verdict->Tint());
      })) << "the button reads ["
          << panel->buyButtonText->Text() << "]";
      EXPECT_EQ(checks::TextProblems(*panel->buyButtonText, panel->GetSceneObject()),
                std::vector<std::string>{});
      ASSERT_TRUE(TapOn(button));
      if (c.sits) {
        ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::SitToPositionRequest>() == sat + 1; }));
        EXPECT_EQ(GameRequests<protocol::SitToPositionRequest>().back()->BuyIn, 5'000)
            << "the slider's amount";
        EXPECT_FALSE(OnScreen<meta::StoreUiView>());
        ASSERT_TRUE(ServeUntil([] { return BuyIn() == nullptr; }));
      } else {
        ASSERT_TRUE(ServeUntil([] { return OnScreen<meta::StoreUiView>() && BuyIn() == nullptr; }));
        EXPECT_EQ(Sent<protocol::SitToPositionRequest>(), sat) << "no seat asked for";
        ASSERT_TRUE(TapWhenShown("CloseButton", &Shown<meta::StoreUiView>()[0]->GetSceneObject()));
        ASSERT_TRUE(ServeUntil([] { return !OnScreen<meta::StoreUiView>(); }));
      }
    }
  }
}

// Stand Up, offered to a seated player free to leave, asks the server once and slides the menu
// off the screen with no other touch, a second press as it starts to slide asking nothing more;
// OPTIONS opens it again, on the next phone (the server has not stood the player up) and after.
TEST_F(TablePanelsByTouch, StandUpSlidesTheOptionsMenuClosedAndOptionsOpensItAgain) {
  SignInToTheLobby();
  SeatAtATable();
  const std::size_t stood = Sent<protocol::StandFromPositionRequest>();
  for (std::size_t i = 0; i < kPhones.size(); ++i) {
    SCOPED_TRACE(kPhones[i].name);
    checks::UseScreen(kPhones[i]);
    views::InGameOptionsUiView* menu = OpenOptions();
    ASSERT_NE(menu, nullptr);
    const views::ButtonTextDuo& row = StandUpRow(*menu);
    EXPECT_EQ(checks::TextProblems(*row.text, menu->GetSceneObject()), std::vector<std::string>{});
    EXPECT_EQ(row.text->GetColor(), row.activeTextColor);
    platform::SceneObject& button = row.button->GetSceneObject();
    const float opened = checks::ScreenRectOf(button).x;
    const std::size_t updates = Sent<protocol::UpdateGameOptionsRequest>();
    ASSERT_EQ(checks::Tap(button, 1), "");
    ASSERT_EQ(checks::Tap(button, 1), "") << "the row lies under the finger as the menu starts to slide";
    EXPECT_LT(checks::ScreenRectOf(button).x, opened) << "the menu slides left";
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::StandFromPositionRequest>() == stood + i + 1; }));
    ASSERT_TRUE(ServeUntil([] { return Menu() == nullptr; })) << "the menu stayed open";
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::UpdateGameOptionsRequest>() == updates + 1; }))
        << "the menu's hide sends the two options";
  }
  // The state asked for by this opening reaches the server after any further stand-up request.
  ASSERT_NE(OpenOptions(), nullptr);
  EXPECT_EQ(Sent<protocol::StandFromPositionRequest>(), stood + kPhones.size()) << "one request a Stand Up";
}

}  // namespace
}  // namespace kavrik::client
