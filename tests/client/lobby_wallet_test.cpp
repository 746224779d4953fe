// The lobby's top bar once the store closes, however it was opened, on the assembled client after
// the real sign-in of a returning player with 250,000 chips, against the loopback servers, by touch:
// from the table selection's BUY CHIPS a 50,000,000 pack is bought (the headless Google Play plugin
// charges it, the payments backend validates the receipt, promptly or 3 s late, the game server
// credits it), the store is closed and the top bar reads the server's chips within 3 s of the
// client's frames; from the lobby's STORE, FREE CHIPS, a PLAY NOW refused for want of chips, the
// selection's BUY CHIPS with nothing bought and a join from the selection the server refuses for
// want of chips, each close asks the game server for the player's profile once, and the top bar
// reads the chips and level it answers. On two phones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/util/util.h"
#include "meta/views/lobby_ui_view.h"
#include "meta/views/select_table_ui_view.h"
#include "meta/views/store_item_ui_view.h"
#include "meta/views/store_ui_view.h"
#include "net/protocol/profile_messages.h"
#include "net/protocol/table_messages.h"
#include "net/socket/game_service.h"
#include "platform/billing/headless_billing_plugins.h"
#include "platform/java/java_host.h"
#include "platform/ui/draw_list.h"
#include "tests/client/screens_as_shown.h"
#include "tests/client/signed_in_lobby.h"
#include "tests/kit/kit_test_util.h"
#include "tests/support/screen_checks.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
namespace protocol = net::protocol;
using testing::OnScreen;
using testing::Shown;

// A wallet short of the upper tables' buy-ins, and small enough that the top bar reads it whole.
constexpr std::int64_t kWallet = 250'000;
// The pack bought: the catalogue's "chips_3".
constexpr std::int64_t kPackChips = 50'000'000;
// The frames the client may take from the close to the top bar reading the server's chips: 3 s.
constexpr int kFramesToRead = 3 * 60;
// The frames a tap steps once the finger is down (TapWhenShown).
constexpr int kTapFrames = 3;

const checks::Resolution kPhones[] = {checks::kResolutions[1], checks::kResolutions[3]};

template <typename T>
platform::SceneObject* ShownView() {
  const auto views = Shown<T>();
  return views.empty() ? nullptr : &views[0]->GetSceneObject();
}

// What `root` draws in its text `name` this frame; empty while it draws none.
std::string DrawnText(platform::SceneObject* root, const std::string& name) {
  if (root == nullptr) return {};
  const auto items = platform::DrawList::Collect(platform::DrawList::Purpose::Render);
  for (const checks::DrawnText& text : checks::DrawnTexts(items)) {
    const platform::SceneObject& object = text.label->GetSceneObject();
    if (object.Name() == name && checks::IsBelow(object, *root)) return text.label->Text();
  }
  return {};
}

std::string TopBarChips() { return DrawnText(ShownView<meta::LobbyUiView>(), "ChipAmount"); }
std::string TopBarLevel() { return DrawnText(ShownView<meta::LobbyUiView>(), "LevelAmount"); }
std::string StoreChips() { return DrawnText(ShownView<meta::StoreUiView>(), "TextUserChips"); }
std::string LobbyReading(std::int64_t chips) { return app::Util::ChipFormat(chips, false, false); }
std::string StoreReading(std::int64_t chips) { return app::Util::ChipFormat(chips, false, true); }

class LobbyWallet : public testing::ClientInTheLobby {
 protected:
  void SetUp() override {
    ClientInTheLobby::SetUp();
    profile_ = [this] {
      auto profile = testing::MyProfile();
      profile->User->ChipsForTotal = profile->User->ChipsForWallet = serverChips_;
      profile->User->Level = serverLevel_;
      return profile;
    };
  }
  void TearDown() override {
    if (delivery_)
      net::socket::GameService::Instance().UnregisterForResponse<protocol::FetchUserProfileResponse>(
          *delivery_);
    ClientInTheLobby::TearDown();
  }

  // Signs in on `phone`; from then on the profile answers the client hands its listeners are
  // counted.
  void SignInOn(const checks::Resolution& phone) {
    checks::UseScreen(phone);
    SignInToTheLobby();
    delivery_ = net::socket::GameService::Instance().RegisterForResponse<protocol::FetchUserProfileResponse>(
        [this](const std::shared_ptr<protocol::FetchUserProfileResponse>&) { ++delivered_; });
    ASSERT_TRUE(ServeUntil([] { return TopBarChips() == LobbyReading(kWallet); })) << TopBarChips();
  }

  // The table selection opened from the lobby's card, its stakes stepped by `step` ("StepUp" or
  // "StepDown") until its buy button reads `caption`.
  void OpenTheSelectionAt(const std::string& step, const std::string& caption) {
    ASSERT_TRUE(TapWhenShown("SelectTableCard", ShownView<meta::LobbyUiView>()));
    ASSERT_TRUE(ServeUntil([] {
      return !DrawnText(ShownView<meta::SelectTableUiView>(), "BuyButtonText").empty();
    })) << "the table selection never showed its tables";
    for (int steps = 0; DrawnText(ShownView<meta::SelectTableUiView>(), "BuyButtonText") != caption;
         ++steps) {
      ASSERT_LT(steps, 5) << "no table's buy button reads \"" << caption << "\"";
      ASSERT_TRUE(TapWhenShown(step, ShownView<meta::SelectTableUiView>()));
    }
  }
  // The store opened, its wallet read from its own profile answer.
  void ExpectTheStoreReads(std::int64_t chips) {
    EXPECT_TRUE(ServeUntil([&] { return StoreChips() == StoreReading(chips); }))
        << "the store reads \"" << StoreChips() << "\"";
  }

  // Whether the lobby's top bar reads the chips and the level the server holds.
  bool TopBarReadsTheServer() const {
    return TopBarChips() == LobbyReading(serverChips_) &&
           TopBarLevel() == "Level: " + std::to_string(serverLevel_);
  }

  // Taps the store's close button and waits for the lobby's top bar to read the server's chips and
  // level.
  // The client has asked by the frame the store goes: its request reaches the game server with no
  // further frame. The frames it then steps while the answer crosses the loopback are the wire's,
  // not the client's, and are left out of the frames it takes.
  void CloseTheStoreAndExpectTheTopBarReadsTheServer() {
    const std::size_t asked = Sent<protocol::FetchUserProfileRequest>();
    const std::size_t delivered = delivered_;
    ASSERT_TRUE(TapWhenShown("CloseButton", ShownView<meta::StoreUiView>()));
    const std::optional<int> closing = FramesUntil([] { return !OnScreen<meta::StoreUiView>(); });
    ASSERT_TRUE(closing.has_value()) << "the store stayed open";
    ASSERT_TRUE(ArrivesWithoutAFrame(asked + 1)) << "the store closed and the lobby asked for no profile";
    ASSERT_TRUE(ServeUntil([&] { return delivered_ > delivered; }))
        << "no profile answer reached the client after the store closed";
    const std::optional<int> reading = FramesUntil([this] { return TopBarReadsTheServer(); });
    ASSERT_TRUE(reading.has_value()) << "the top bar reads \"" << TopBarChips() << "\" \"" << TopBarLevel()
                                     << "\", the server holds " << LobbyReading(serverChips_) << " at level "
                                     << serverLevel_;
    EXPECT_LE(kTapFrames + *closing + *reading, kFramesToRead);
  }

  // Waits, stepping no frame, until the game server has read `count` profile requests; false once
  // the wait ran out.
  bool ArrivesWithoutAFrame(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Sent<protocol::FetchUserProfileRequest>() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Steps frames, serving, until `done`: the frames it took, none when the wait ran out.
  std::optional<int> FramesUntil(const std::function<bool()>& done) {
    int frames = -1;
    if (!ServeUntil([&] {
          ++frames;
          return done();
        }))
      return std::nullopt;
    return frames;
  }

  // Every request the game server has read, in order.
  std::vector<std::shared_ptr<protocol::GameRequest>> Requests() {
    return net::socket::testing::RequestsIn(game_.Received());
  }
  // The profile requests the game server read from request `from` on, before the first request of
  // `Marker` after it: the requests go out on one socket, so once a marker the player's next touch
  // sent has arrived, every request the client sent before it has too. None until the marker is in.
  template <typename Marker>
  std::optional<std::size_t> ProfileRequestsBefore(std::size_t from) {
    const auto requests = Requests();
    std::size_t profiles = 0;
    for (std::size_t i = from; i < requests.size(); ++i) {
      if (std::dynamic_pointer_cast<Marker>(requests[i]) != nullptr) return profiles;
      if (std::dynamic_pointer_cast<protocol::FetchUserProfileRequest>(requests[i]) != nullptr) ++profiles;
    }
    return std::nullopt;
  }
  // The player taps PLAY NOW in the lobby (no table is free): the profile requests sent from
  // request `from` on, before that quick play.
  std::optional<std::size_t> ProfileRequestsBeforePlayNow(std::size_t from) {
    if (!TapWhenShown("PlayNowCard", ShownView<meta::LobbyUiView>())) return std::nullopt;
    std::optional<std::size_t> profiles;
    if (!ServeUntil(
            [&] { return (profiles = ProfileRequestsBefore<protocol::QuickPlayRequest>(from)).has_value(); }))
      ADD_FAILURE() << "the quick play never reached the game server";
    // The server answers it before the test goes on: a later quick play answer the test sets must
    // not be the one this tap gets.
    else if (!ServeUntil([this] {
               return Answered<protocol::QuickPlayRequest>() == Sent<protocol::QuickPlayRequest>();
             }))
      ADD_FAILURE() << "the quick play was never answered";
    return profiles;
  }

  std::int64_t serverChips_ = kWallet;
  int serverLevel_ = testing::kLevel;
  std::size_t delivered_ = 0;
  std::optional<net::socket::CallbackKey> delivery_;
};

// ---- A pack bought from the table selection's BUY CHIPS ----

struct Validation {
  const char* name;
  std::chrono::milliseconds delay;
};

class LobbyWalletAfterAPurchase
    : public LobbyWallet,
      public ::testing::WithParamInterface<std::tuple<checks::Resolution, Validation>> {
 protected:
  void SetUp() override {
    LobbyWallet::SetUp();
    // The payments backend takes the store's receipts (set before the server serves).
    restRoutes_["/iap/v3/transactions/initialize"] = tests::TestReply{200, "{}", {}, {}, false};
    restRoutes_["/iap/v3/transactions"] =
        tests::TestReply{200, R"({"transaction":{"transaction_identifier":"srv-1"}})", {}, Delay(), false};
  }
  std::chrono::milliseconds Delay() const { return std::get<1>(GetParam()).delay; }

  static platform::billing::HeadlessBillingPlugins& Billing() {
    auto& host = dynamic_cast<platform::JavaHost&>(platform::JavaRuntime::Instance());
    return *host.Library<platform::billing::HeadlessBillingPlugins>();
  }
  // The bodies of the receipts the payments backend was sent, unpacked.
  std::vector<std::string> Receipts() const {
    std::vector<std::string> found;
    for (const tests::RecordedRequest& request : server_.Requests()) {
      if (request.target != "/iap/v3/transactions") continue;
      const std::string unpacked = kit::testing::Gunzip(request.body);
      found.push_back(unpacked.empty() ? request.body : unpacked);
    }
    return found;
  }

  // Taps the buy button of the store's tile whose prize reads `prize`.
  void TapThePackOf(std::int64_t prize) {
    platform::SceneObject* buy = nullptr;
    std::string problem = "no tile offers " + app::Util::DecimalFormat(prize);
    const bool ready = ServeUntil([&] {
      for (meta::StoreItemUiView* tile : Shown<meta::StoreItemUiView>()) {
        const testing::OpenScreen shown(tile->GetSceneObject(), nullptr);
        platform::SceneObject* text = shown.Find("TextPackPrize");
        const auto* label = text != nullptr ? text->GetComponent<platform::TextLabel>() : nullptr;
        if (label == nullptr || label->Text() != app::Util::DecimalFormat(prize)) continue;
        buy = shown.Find("BuyButton");
        if (buy != nullptr && testing::Tappable(*buy, problem)) return true;
      }
      return false;
    });
    ASSERT_TRUE(ready) << problem;
    ASSERT_TRUE(TapOn(*buy));
  }

  // Once the payments backend has answered the receipt (when it answers: a late answer is waited
  // for), the store consumes the pack.
  bool ServeUntilConsumed(std::size_t consumed) {
    return ServeUntil([&] { return Billing().CallsOf("consumeAsync").size() > consumed; });
  }
};

TEST_P(LobbyWalletAfterAPurchase, TheTopBarReadsTheServersChipsOnceTheStoreOpenedFromBuyChipsCloses) {
  SignInOn(std::get<0>(GetParam()));
  OpenTheSelectionAt("StepUp", meta::SelectTableUiView::kBuyChipsText);
  ASSERT_TRUE(TapWhenShown("BuyButton", ShownView<meta::SelectTableUiView>()));
  ASSERT_TRUE(ServeUntil([] {
    return OnScreen<meta::StoreUiView>() && !OnScreen<meta::SelectTableUiView>();
  })) << "BUY CHIPS did not put the store in place of the table selection";
  ExpectTheStoreReads(kWallet);

  const std::size_t consumed = Billing().CallsOf("consumeAsync").size();
  TapThePackOf(kPackChips);
  ASSERT_TRUE(ServeUntilConsumed(consumed)) << "the purchase did not go through the payments backend";
  const std::vector<std::string> receipts = Receipts();
  ASSERT_EQ(receipts.size(), 1U) << "the receipt went to the payments backend once";
  EXPECT_NE(receipts[0].find("chips_3"), std::string::npos) << receipts[0];
  EXPECT_FALSE(Logged("OnPurchaseFailed"));
  // The backend credited the pack; the game server tells the player.
  serverChips_ += kPackChips;
  auto change = std::make_shared<protocol::ChipChangeForMyUserResponse>();
  change->Chips = serverChips_;
  game_.Send(net::socket::testing::ResponseFrames({change}));
  ExpectTheStoreReads(kWallet + kPackChips);

  const std::size_t from = Requests().size();
  CloseTheStoreAndExpectTheTopBarReadsTheServer();
  EXPECT_EQ(ProfileRequestsBeforePlayNow(from), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    PhonesAndValidations, LobbyWalletAfterAPurchase,
    ::testing::Combine(::testing::ValuesIn(kPhones),
                       ::testing::Values(Validation{"Prompt", std::chrono::milliseconds(0)},
                                         Validation{"ThreeSecondsLate", std::chrono::milliseconds(3000)})),
    [](const auto& info) {
      return checks::TestNameOf(std::get<0>(info.param)) + std::get<1>(info.param).name;
    });

// ---- Every opening of the store: one profile request per close ----

class LobbyWalletAfterEachOpening : public LobbyWallet,
                                    public ::testing::WithParamInterface<checks::Resolution> {
 protected:
  // The join the table selection asks for is refused: the wallet does not cover the buy-in.
  void RefuseTheJoinForWantOfChips(std::size_t joins) {
    ASSERT_TRUE(ServeUntil([&] { return Sent<protocol::JoinTableRequest>() > joins; }));
    auto refused = std::make_shared<protocol::JoinTableResponse>();
    refused->ErrorCode = 1;
    game_.Send(net::socket::testing::ResponseFrames({refused}));
  }
};

struct Opening {
  const char* name;
  // Opens the store by touch from the lobby.
  std::function<void()> open;
  // What the server's chips and level gain while the store shows (a watched ad, an experience
  // bonus, a reward elsewhere).
  std::int64_t gained;
  int levelsGained;
  // The table selection stays open under the store and closes after it.
  bool selectionUnder;
};

TEST_P(LobbyWalletAfterEachOpening, EachCloseOfTheStoreAsksForTheProfileOnceAndTheTopBarReadsIt) {
  SignInOn(GetParam());
  const auto tapInTheLobby = [this](const char* button) {
    ASSERT_TRUE(TapWhenShown(button, ShownView<meta::LobbyUiView>()));
  };
  const std::vector<Opening> openings = {
      {"the lobby's STORE", [&] { tapInTheLobby("StoreButton"); }, 1'000'000, 0, false},
      {"FREE CHIPS", [&] { tapInTheLobby("FreeChipsButton"); }, 250'000, 1, false},
      {"PLAY NOW refused for want of chips",
       [&] {
         const auto noTable = quickPlay_;
         quickPlay_ = [] {
           auto refused = std::make_shared<protocol::QuickPlayResponse>();
           refused->ErrorCode = 1;
           return std::vector<std::shared_ptr<protocol::GameResponse>>{refused};
         };
         const std::size_t asked = Sent<protocol::QuickPlayRequest>();
         tapInTheLobby("PlayNowCard");
         EXPECT_TRUE(ServeUntil([&] { return Answered<protocol::QuickPlayRequest>() > asked; }));
         quickPlay_ = noTable;
       },
       5'000'000, 0, false},
      {"the table selection's BUY CHIPS, nothing bought",
       [this] {
         OpenTheSelectionAt("StepUp", meta::SelectTableUiView::kBuyChipsText);
         ASSERT_TRUE(TapWhenShown("BuyButton", ShownView<meta::SelectTableUiView>()));
         ASSERT_TRUE(ServeUntil([] { return !OnScreen<meta::SelectTableUiView>(); }));
       },
       0, 0, false},
      {"the table selection's PLAY NOW refused for want of chips",
       [this] {
         OpenTheSelectionAt("StepDown", meta::SelectTableUiView::kPlayNowText);
         const std::size_t joins = Sent<protocol::JoinTableRequest>();
         ASSERT_TRUE(TapWhenShown("BuyButton", ShownView<meta::SelectTableUiView>()));
         RefuseTheJoinForWantOfChips(joins);
       },
       5'000'000, 1, true},
  };
  for (const Opening& opening : openings) {
    SCOPED_TRACE(opening.name);
    opening.open();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ServeUntil([] { return OnScreen<meta::StoreUiView>(); })) << "no store opened";
    ExpectTheStoreReads(serverChips_);
    serverChips_ += opening.gained;
    serverLevel_ += opening.levelsGained;
    const std::size_t from = Requests().size();
    CloseTheStoreAndExpectTheTopBarReadsTheServer();
    if (HasFatalFailure()) return;
    if (opening.selectionUnder) {
      ASSERT_TRUE(OnScreen<meta::SelectTableUiView>()) << "the table selection went with the store";
      ASSERT_TRUE(TapWhenShown("CloseButton", ShownView<meta::SelectTableUiView>()));
      std::optional<std::size_t> profiles;
      ASSERT_TRUE(ServeUntil([&] {
        return (profiles = ProfileRequestsBefore<protocol::UpdateGameOptionsRequest>(from)).has_value();
      }));
      EXPECT_EQ(profiles, 1U) << "the store's close";
      ASSERT_TRUE(ServeUntil([] { return !OnScreen<meta::SelectTableUiView>(); }));
      const std::size_t closed = Requests().size();
      EXPECT_EQ(ProfileRequestsBeforePlayNow(closed), 1U) << "the table selection's close";
    } else {
      EXPECT_EQ(ProfileRequestsBeforePlayNow(from), 1U);
    }
    EXPECT_TRUE(TopBarReadsTheServer()) << TopBarChips() << " " << TopBarLevel();
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, LobbyWalletAfterEachOpening, ::testing::ValuesIn(kPhones),
                         [](const auto& info) { return checks::TestNameOf(info.param); });

}  // namespace
}  // namespace kavrik::client
