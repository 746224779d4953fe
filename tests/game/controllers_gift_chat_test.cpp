// The gift and chat controllers against the real game service and socket service, with a loopback
// game server on 127.0.0.1: which buy buttons the chips allow, and the frames each gift, block,
// phrase and emoji request puts on the wire.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "game/controllers/chat_ui_controller.h"
#include "game/controllers/gift_controller.h"
#include "tests/app/game_log_probe.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"

namespace kavrik::game::controllers {
namespace {

using model::Gift;
using model::GiftCategory;
using model::GiftType;
using model::testing::kMe;
using Bytes = std::vector<std::uint8_t>;

// Differs from kMe, so the cases can tell a gift for another player from one for the own seat. The
// value shows in the expected gift frames as 0x2A.
constexpr std::int64_t kOther = 42;

class GiftChatControllersTest : public model::testing::SeatsTest {
 protected:
  // The base fixture is set up first, then the connection. The closing Sent(0) takes whatever the
  // server has already read, so the first Sent in a test body starts from there.
  void SetUp() override {
    SeatsTest::SetUp();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    Sent(0);
  }
  // The controllers go first, while the base fixture still stands. The socket is released last,
  // after the base has torn down.
  void TearDown() override {
    gift_.reset();
    chat_.reset();
    SeatsTest::TearDown();
    socket_.reset();
  }
  // What the server has read since the last call.
  Bytes Sent(std::size_t expected) {
    return net::socket::testing::TakeReceived(server_, *dispatcher_, expected);
  }
  // The panel as the game screen sets it up for `receiver`.
  void SetUpGift(std::int64_t receiver, bool blocked, std::int64_t chips = 1'000, int players = 5) {
    gift_->SetMyUserBlock(blocked);
    gift_->SetSendUser(model::testing::User(receiver, receiver == kMe ? 0 : 2));
    gift_->SetChips(chips);
    gift_->SetActivePlayerCount(players);
  }

  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
  // Declared ahead of gift_ and chat_. Members are built in declaration order, so the factory
  // exists before the two Make calls run and outlives both controllers.
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  std::shared_ptr<GiftController> gift_ = app::controllers::Controller::Make<GiftController>(nullptr);
  std::shared_ptr<ChatUiController> chat_ = app::controllers::Controller::Make<ChatUiController>(nullptr);
};

// Index 0 is chosen on purpose: the expected frames show that a gift with a zero index is still
// sent and not taken for a missing one.
const Gift kFirstGift(0, GiftType::EnergyDrink, GiftCategory::FoodAndDrink, 200);

// Both checks are strict. With 1000 chips a price of 999 passes and 1000 does not. For the whole
// table the price counts once per player: 199 x 5 = 995 passes, while 200 x 5 = 1000 is refused
// even though a single gift at 200 is allowed.
TEST_F(GiftChatControllersTest, TheBuyButtonsNeedMoreChipsThanThePrice) {
  SetUpGift(kOther, false, 1'000, 5);
  struct Case {
    std::int64_t cost;
    bool once;
    bool forAll;
  };
  const Case cases[] = {
      {1'000, false, false},                      // as much as the chips: refused
      {999, true, false},    {200, true, false},  // 200 x 5 players = 1000
      {199, true, true},     {0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cost);
    EXPECT_EQ(gift_->CheckForEnableBuyGiftButton(c.cost), c.once);
    EXPECT_EQ(gift_->CheckForEnableBuyAllGiftButton(c.cost), c.forAll);
  }
  // With no players the total is 5000 x 0 = 0, which is below 1000 chips, so the button is on
  // although one gift at that price would be refused.
  gift_->SetActivePlayerCount(0);
  EXPECT_TRUE(gift_->CheckForEnableBuyAllGiftButton(5'000)) << "nobody to pay for";
}

TEST_F(GiftChatControllersTest, GiftAndBlockRequestsArriveAsTheServerReadsThem) {
  struct Case {
    const char* name;
    std::int64_t receiver;
    bool blocked;
    std::function<void(GiftController&)> act;
    // The exact bytes the request must put on the wire. An empty list means the request must send
    // nothing.
    Bytes frames;
  };
  const Case cases[] = {
      {"catalogue index 0 to user 42",
       kOther,
       false,
       [](GiftController& g) { g.SendGiftToPlayer(kFirstGift); },
       {0x00, 0x00, 0x00, 0x0A, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x37, 0x93, 0x01, 0x2A, 0xC2}},
      {"for everyone, still naming the seat",
       kOther,
       false,
       [](GiftController& g) { g.SendGiftToAll(kFirstGift); },
       {0x00, 0x00, 0x00, 0x0A, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x37, 0x93, 0x01, 0x2A, 0xC3}},
      {"block while not blocking",
       kMe,
       false,
       [](GiftController& g) { g.TriggerBlockGift(); },
       {0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x38, 0x91, 0xC3}},
      {"unblock while blocking",
       kMe,
       true,
       [](GiftController& g) { g.TriggerBlockGift(); },
       {0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x38, 0x91, 0xC2}},
      {"own seat while blocking: unblock, then the gift",
       kMe,
       true,
       [](GiftController& g) { g.SendGiftMyUserAfterUnblockGift(kFirstGift); },
       {0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x38, 0x91, 0xC2, 0x00,
        0x00, 0x00, 0x0A, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x37, 0x93, 0x01, 0x07, 0xC2}},
      {"unblock-then-gift on another seat sends nothing",
       kOther,
       true,
       [](GiftController& g) { g.SendGiftMyUserAfterUnblockGift(kFirstGift); },
       {}},
      {"unblock-then-gift while not blocking sends nothing",
       kMe,
       false,
       [](GiftController& g) { g.SendGiftMyUserAfterUnblockGift(kFirstGift); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpGift(c.receiver, c.blocked);
    // The panel counts as the player's own just when the receiver is kMe.
    // SendGiftMyUserAfterUnblockGift depends on this as well as on the block flag: the cases that
    // lack either one expect no frame.
    EXPECT_EQ(gift_->GetMyUser(), c.receiver == kMe);
    c.act(*gift_);
    // The expected size tells Sent how many bytes to take. The unblock-then-gift case expects 26
    // bytes, two frames in one run, so their order is checked too.
    EXPECT_EQ(Sent(c.frames.size()), c.frames);
  }
}

TEST_F(GiftChatControllersTest, PhrasesAndEmojisAreSentByIdAndLogged) {
  // Created before the first request so that it is in place when the controllers log.
  app::testing::GameLogProbe log;
  chat_->SendEmojiMessageId(2);
  // The last byte is the id itself: emoji 2 ends in 0x02 and phrase 11 below ends in 0x0B. The
  // byte three places from the end also differs, which keeps the two kinds of request apart.
  EXPECT_EQ(Sent(12), (Bytes{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x31, 0x34, 0x91, 0x02}));
  EXPECT_TRUE(log.Has(app::testing::LogLevel::Info, "[ChatUiController]::Requested Emoji message id = 2"));
  chat_->SendChatMessageId(11);
  EXPECT_EQ(Sent(12), (Bytes{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x31, 0x33, 0x91, 0x0B}));
  EXPECT_TRUE(log.Has(app::testing::LogLevel::Info, "[ChatUiController]::Requested chat message id = 11"));
}

}  // namespace
}  // namespace kavrik::game::controllers
