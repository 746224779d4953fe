// The gift and chat panels loaded by their controllers, which the game controller factory builds
// as the running client registers them, through the UI view factory from their prefabs, with the
// real game service on a loopback game server: the catalogue by tab, the block item on the own
// seat, the buy buttons' verdicts, what each buy sends, the phrases' texts and what a phrase or
// emoji sends; and the software renderer's picture of the gift panel over the table.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/localization/localization.h"
#include "game/controllers/game_controller_factory.h"
#include "game/controllers/table_controller_registration.h"
#include "game/model/game_services.h"
#include "game_texts.h"
#include "gift_panel_checks.h"
#include "jpeg_capture.h"
#include "loopback_panels_test.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/social_messages.h"
#include "net/socket/game_service.h"
#include "screen_walk.h"
#include "table_test_support.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "views/chat/chat_ui_view.h"
#include "views/gifts/gift_ui_view.h"
#include "views/table/table_view.h"

namespace kavrik::views::testing {
namespace {

using app::controllers::Controller;
using app::testing::LogLevel;
using game::model::GiftType;
using Bytes = std::vector<std::uint8_t>;
namespace protocol = net::protocol;

// A panel opened on this user's seat counts as the own seat and lists the block item; one opened
// on kOther's seat does not.
constexpr std::int64_t kMe = kLoopbackPanelsMe;
constexpr std::int64_t kOther = 42;
// The expected requests are spelled out as raw bytes, so a change in how requests are written
// fails here. Their sizes also tell Sent how much to read.
const Bytes kFetchAllGifts{0x00, 0x00, 0x00, 0x07, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x36, 0x90};
const Bytes kUnblock{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x38, 0x91, 0xC2};
// Differs from kUnblock in the last byte alone, so a check of the length would not notice a toggle
// sent the wrong way round.
const Bytes kBlock{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x38, 0x91, 0xC3};

// Phrases with line breaks, as the translations write the two-line ones.
class Phrases final : public app::localization::ILocalizationService {
 public:
  // Puts a break before, inside and after the text, so that stripping is tried in all three
  // places: the term chat_luck must come out on the panel as chat_luck! with nothing left around
  // it.
  std::string GetTranslation(const std::string& term) override { return "<br>" + term + "<br>!<br>"; }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return std::nullopt; }
};

// Builds one catalogue entry. The type goes in as free text, as the server sends it, which lets a
// test name a type the game does not know.
protocol::Record<protocol::GiftPrint> Print(int id, std::int64_t cost, const char* type,
                                            const char* category) {
  auto print = std::make_shared<protocol::GiftPrint>();
  print->GiftId = id, print->Cost = cost, print->Type = type, print->Category = category;
  return print;
}

// Index 2 names no gift type: it alone is left out.
protocol::FetchAllGiftsResponse Catalogue() {
  // Ids run from 1 to 5 while places in the list run from 0 to 4, so a test can tell which of the
  // two a value came from: Dice has id 4 and place 3. The first tab gets two gifts, the second one
  // known gift, the third one.
  protocol::FetchAllGiftsResponse response;
  response.GiftPrints = protocol::MakeList<protocol::Record<protocol::GiftPrint>>({
      Print(1, 100, "Energy Drink", "Food & Drink"),
      Print(2, 500, "Teddy Bear", "Flirt"),
      Print(3, 300, "Hover Board", "Fun"),
      Print(4, 250, "Dice", "Fun"),
      Print(5, 1'000, "Pizza", "Food & Drink"),
  });
  return response;
}

// Reads the labels of the tiles on the current tab only, in tile order. On the own seat the first
// entry is the block item's caption, not a price.
std::vector<std::string> CostTexts(const GiftUiView& panel) {
  std::vector<std::string> texts;
  for (GiftItemUiView* item : panel.ItemViews()) texts.push_back(item->costText->Text());
  return texts;
}

class GiftChatPanelsTest : public LoopbackPanelsTest {
 protected:
  void TearDown() override {
    // The localization service is global, so one set by a test, such as Phrases, would otherwise
    // still answer in the next test. Clearing it when none was set does no harm.
    app::localization::Localization::SetService(nullptr);
    LoopbackPanelsTest::TearDown();
  }

  // Opens the gift panel on `receiver`'s seat as the game screen does, then answers its catalogue
  // request (after `beforeCatalogue` ran on the panel).
  GiftUiView* OpenGifts(std::int64_t receiver, bool blocked,
                        const std::function<void(GiftUiView&)>& beforeCatalogue = {},
                        const protocol::FetchAllGiftsResponse& catalogue = Catalogue()) {
    gift_ = game::controllers::GameControllerFactory::CreateGiftController();
    EXPECT_NE(gift_, nullptr);
    // A fatal gtest assertion cannot be used in a function that returns a value, so failures are
    // recorded and null is returned. Callers must check for null before they touch the panel.
    if (gift_ == nullptr) return nullptr;
    gift_->Open({});
    gift_->SetMyUserBlock(blocked);
    auto user = std::make_shared<protocol::GameUser>();
    user->Uid = receiver;
    gift_->SetSendUser(user);
    // The verdicts expected of the buy buttons are worked out from these 1,000 chips and five
    // players; change either and the cases in the tests must change too.
    gift_->SetChips(1'000);
    gift_->SetActivePlayerCount(5);
    Frames(1);
    // Taking the request off the connection here matters to the callers: whatever they read with
    // Sent afterwards is what the panel sent later.
    EXPECT_EQ(Sent(kFetchAllGifts.size()), kFetchAllGifts) << "asked for once the panel is there";
    auto* panel = dynamic_cast<GiftUiView*>(dynamic_cast<Controller&>(*gift_).UiView());
    EXPECT_NE(panel, nullptr);
    // The panel exists but has no gifts yet, so a change made here, such as a shorter sprite list,
    // is in place before the tiles are built.
    if (panel != nullptr && beforeCatalogue) beforeCatalogue(*panel);
    // The returned pointer is not owning and is good only while the panel is open. Tests ask
    // GiftPanelOpen once a buy has hidden it, and do not use the pointer again.
    ServerSends(catalogue);
    return panel;
  }
  // Needs a controller in gift_, so OpenGifts must have succeeded first. After a buy, let frames
  // run before asking, as the tests do with Frames(2).
  bool GiftPanelOpen() const { return dynamic_cast<Controller&>(*gift_).UiView() != nullptr; }

  // Kept in the fixture so the controller outlives OpenGifts. Each new call replaces it, which the
  // tests that loop do only after the former panel has closed.
  std::shared_ptr<game::controllers::IGiftController> gift_;
};

// --- Gifts -------------------------------------------------------------------------------------

TEST_F(GiftChatPanelsTest, TheCatalogueIsListedByTabAndAnUnknownNameLeavesOnlyThatGiftOut) {
  GiftUiView* panel = OpenGifts(kOther, false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(CostTexts(*panel), (std::vector<std::string>{"$100", "$1,000"}))
      << "food and drink, no block item";
  EXPECT_TRUE(panel->giftBarChooseGameObjects[0]->ActiveSelf());
  ASSERT_EQ(panel->ItemViews().size(), 2u);
  // Icons are looked up by the id the server gave, here 1 and 5, and not by the place in the list,
  // which is 0 and 4 for the same two gifts.
  EXPECT_EQ(panel->ItemViews()[0]->imageHolder->GetSprite(), panel->giftSprites[1])
      << "icon at the server id";
  EXPECT_EQ(panel->ItemViews()[1]->imageHolder->GetSprite(), panel->giftSprites[5]);
  EXPECT_TRUE(log_->Has(LogLevel::Error, "unknown gift type \"Hover Board\""));

  // The second tab would hold both Hover Board and Dice; only Dice is left. The tile list changes
  // with the tab, so it is fetched again after each switch.
  panel->SetNavigation(1);
  EXPECT_FALSE(panel->giftBarChooseGameObjects[0]->ActiveSelf());
  EXPECT_TRUE(panel->giftBarChooseGameObjects[1]->ActiveSelf());
  ASSERT_EQ(panel->ItemViews().size(), 1u);
  EXPECT_EQ(panel->ItemViews()[0]->GiftItem()->Type(), GiftType::Dice);
  EXPECT_EQ(panel->ItemViews()[0]->GiftItem()->Id(), 3)
      << "its place in the catalogue, the skipped one counted";
  panel->SetNavigation(2);
  EXPECT_EQ(CostTexts(*panel), std::vector<std::string>{"$500"});
}

TEST_F(GiftChatPanelsTest, TheBuyButtonsFollowThePickedGiftAndNothingPickedBuysNothing) {
  GiftUiView* panel = OpenGifts(kOther, false);
  ASSERT_NE(panel, nullptr);
  // The state before any pick is recorded and not assumed, because the test only claims that a buy
  // with nothing picked leaves it alone.
  const bool interactable = panel->buyGiftButton->Interactable();
  const bool enabled = panel->buyAllGiftButton->ButtonEnabled();
  panel->SendGift();
  panel->SendGiftToAll();
  EXPECT_EQ(Sent(), Bytes{}) << "nothing picked";
  EXPECT_TRUE(GiftPanelOpen());
  EXPECT_EQ(panel->buyGiftButton->Interactable(), interactable) << "the buttons keep their state";
  EXPECT_EQ(panel->buyAllGiftButton->ButtonEnabled(), enabled);

  struct Case {
    std::size_t item;
    bool once;
    bool forAll;
  };
  // 1000 chips, 5 players: 100 for all is 500; 1000 is the whole wallet.
  for (const Case& c : {Case{0, true, true}, Case{1, false, false}, Case{0, true, true}}) {
    // The first tile is picked again at the end to show that the buttons come back on after a gift
    // that is too dear turned them off.
    SCOPED_TRACE(c.item);
    GiftItemUiView* item = panel->ItemViews()[c.item];
    item->PressedItem();
    EXPECT_TRUE(item->choseHolder->ActiveSelf());
    // Works as an index because this tab has exactly two tiles: 1 - 0 is the other tile for the
    // first, 1 - 1 for the second.
    EXPECT_FALSE(panel->ItemViews()[1 - c.item]->choseHolder->ActiveSelf()) << "one mark at a time";
    EXPECT_EQ(panel->buyGiftButton->Interactable(), c.once);
    EXPECT_EQ(panel->buyGiftButton->ButtonEnabled(), c.once);
    EXPECT_EQ(panel->buyAllGiftButton->Interactable(), c.forAll);
  }
  // A tab switch forgets the pick.
  panel->SetNavigation(1);
  panel->SetNavigation(0);
  // Back on the first tab the same tiles are listed, but the earlier pick must not survive:
  // without a new press this sends nothing.
  panel->SendGift();
  EXPECT_EQ(Sent(), Bytes{});

  panel->ItemViews()[0]->PressedItem();
  panel->SendGift();
  const Bytes gift{0x00, 0x00, 0x00, 0x0A, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x37, 0x93, 0x01, 0x2A, 0xC2};
  EXPECT_EQ(Sent(gift.size()), gift) << "catalogue index 0 to user 42";
  // The panel is not expected to be gone at the moment of the buy; two frames are run for it to
  // hide.
  Frames(2);
  EXPECT_FALSE(GiftPanelOpen()) << "a buy hides the panel";
}

TEST_F(GiftChatPanelsTest, TheOwnSeatListsTheBlockItemFirstAndBuyingItSendsOnlyTheToggle) {
  struct Case {
    bool blocked;
    const char* text;
    GiftType type;
    bool forAll;
    Bytes toggle;
  };
  // The item offers the opposite of the present state: not blocked gives Block, blocked gives
  // Unblock. The third case presses the for-all button and must send the same toggle, since
  // blocking has no receiver to choose.
  const Case cases[] = {
      {false, "Block Gifts", GiftType::Block, false, kBlock},
      {true, "Unblock Gifts", GiftType::Unblock, false, kUnblock},
      {true, "Unblock Gifts", GiftType::Unblock, true, kUnblock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GiftUiView* panel = OpenGifts(kMe, c.blocked);
    ASSERT_NE(panel, nullptr);
    // The block item plus the energy drink and the pizza. On the next tab it is the block item
    // plus the dice, so index 0 stays the block item.
    ASSERT_EQ(panel->ItemViews().size(), 3u);
    GiftItemUiView* first = panel->ItemViews()[0];
    EXPECT_EQ(first->costText->Text(), c.text);
    EXPECT_EQ(first->GiftItem()->Type(), c.type);
    // The block item has no catalogue entry and so no server id; its icon is found by the value of
    // its type instead.
    EXPECT_EQ(first->imageHolder->GetSprite(), panel->giftSprites[static_cast<std::size_t>(c.type)]);
    panel->SetNavigation(1);
    EXPECT_EQ(panel->ItemViews()[0]->costText->Text(), c.text) << "on every tab";
    panel->ItemViews()[0]->PressedItem();
    c.forAll ? panel->SendGiftToAll() : panel->SendGift();
    EXPECT_EQ(Sent(c.toggle.size()), c.toggle);
    // The first read takes the toggle's bytes; this one shows that no gift request followed them.
    EXPECT_EQ(Sent(), Bytes{}) << "only the toggle";
    Frames(2);
    EXPECT_FALSE(GiftPanelOpen());
  }
}

TEST_F(GiftChatPanelsTest, AGiftOnTheOwnSeatWhileBlockingUnblocksFirst) {
  GiftUiView* panel = OpenGifts(kMe, true);
  ASSERT_NE(panel, nullptr);
  panel->ItemViews()[1]->PressedItem();  // the energy drink, after the unblock item
  panel->SendGift();
  // Both requests are compared as one run of bytes, because the order is the point: the unblock
  // must leave before the gift.
  Bytes expected = kUnblock;
  const Bytes gift{0x00, 0x00, 0x00, 0x0A, 0x92, 0xA4, 0x34, 0x30, 0x30, 0x37, 0x93, 0x01, 0x07, 0xC2};
  expected.insert(expected.end(), gift.begin(), gift.end());
  EXPECT_EQ(Sent(expected.size()), expected);
}

TEST_F(GiftChatPanelsTest, AGiftWithNoSpriteIsListedWithoutAnIcon) {
  // Three sprites leave indices 0 to 2. The energy drink, id 1, keeps its icon; the pizza, id 5,
  // is past the end and must be listed with none.
  GiftUiView* panel = OpenGifts(kOther, false, [](GiftUiView& p) { p.giftSprites.resize(3); });
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->ItemViews().size(), 2u) << "the pizza is still for sale";
  EXPECT_NE(panel->ItemViews()[0]->imageHolder->GetSprite(), nullptr);
  EXPECT_EQ(panel->ItemViews()[1]->imageHolder->GetSprite(), nullptr);
  EXPECT_TRUE(log_->Has(LogLevel::Error, "no gift sprite at 5 (the panel has 3)"));
}

TEST_F(GiftChatPanelsTest, AFailedCatalogueLeavesThePanelEmpty) {
  gift_ = game::controllers::GameControllerFactory::CreateGiftController();
  ASSERT_NE(gift_, nullptr);
  gift_->Open({});
  Frames(1);
  EXPECT_EQ(Sent(kFetchAllGifts.size()), kFetchAllGifts);
  auto failed = Catalogue();
  // The answer still carries all five gifts, so an empty panel shows that the error code, and not
  // a missing list, keeps them out.
  failed.ErrorCode = 4;
  ServerSends(failed);
  auto* panel = dynamic_cast<GiftUiView*>(dynamic_cast<Controller&>(*gift_).UiView());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ItemViews().empty());
}

TEST_F(GiftChatPanelsTest, TheRendererCapturesTheGiftPanelOverTheTableAsAJpeg) {
  // The table is loaded first so that the picture has something under the panel.
  TableView* table = LoadView<TableView>(app::views::ObjectName::Table, &ViewsTest::Frames);
  ASSERT_NE(table, nullptr);
  GiftUiView* panel = OpenGifts(kMe, false);
  ASSERT_NE(panel, nullptr);
  panel->ItemViews()[1]->PressedItem();
  Frames(2);
  const std::optional<platform::Texture2D> picture = CaptureScreenAsJpeg("gift_panel_over_table.jpg");
  ASSERT_TRUE(picture.has_value());
  EXPECT_GT(picture->Width(), 0);
}

// --- Chat --------------------------------------------------------------------------------------

TEST_F(GiftChatPanelsTest, ThePhrasesReadWithoutLineBreaksAndEachPressSendsItsIdOrNothing) {
  // Set before the panel opens, so that the phrases it loads are translated by this service.
  // TearDown takes it out again.
  app::localization::Localization::SetService(std::make_shared<Phrases>());
  auto chat = game::controllers::GameControllerFactory::CreateChatController();
  ASSERT_NE(chat, nullptr);
  auto& controller = dynamic_cast<Controller&>(*chat);
  chat->Open({});
  Frames(1);
  auto* panel = dynamic_cast<ChatUiView*>(controller.UiView());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->chatMessages.size(), 12u);
  EXPECT_EQ(panel->chatMessages[1].MessageText->Text(), "chat_luck!");
  for (const ChatUiMessage& message : panel->chatMessages)
    EXPECT_EQ(message.MessageText->Text().find("<br>"), std::string::npos) << message.Message;

  // This label belongs to no entry in chatMessages. The press must be logged and dropped, with the
  // panel left open, and not be taken for the phrase at index 0.
  platform::TextLabel stray;
  panel->SendChatMessage(&stray);
  EXPECT_EQ(Sent(), Bytes{}) << "no phrase 0 for a button the panel does not know";
  EXPECT_TRUE(log_->Has(LogLevel::Warn, "[ChatUiView]::SendChatMessage"));
  EXPECT_NE(controller.UiView(), nullptr);

  // The last of the twelve phrases, so an id that is off by one or stuck at the first would show
  // in the bytes.
  panel->SendChatMessage(panel->chatMessages[11].MessageText);
  const Bytes phrase{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x31, 0x33, 0x91, 0x0B};
  EXPECT_EQ(Sent(phrase.size()), phrase);
  Frames(2);
  EXPECT_EQ(controller.UiView(), nullptr) << "a press hides the panel";

  // The same controller is opened a second time. The former panel is gone, so its pointer has to
  // be fetched anew.
  chat->Open({});
  Frames(1);
  panel = dynamic_cast<ChatUiView*>(controller.UiView());
  ASSERT_NE(panel, nullptr);
  panel->SendEmojiMessage(2);
  const Bytes emoji{0x00, 0x00, 0x00, 0x08, 0x92, 0xA4, 0x34, 0x30, 0x31, 0x34, 0x91, 0x02};
  EXPECT_EQ(Sent(emoji.size()), emoji);
  EXPECT_TRUE(log_->Has(LogLevel::Info, "[ChatUiController]::Requested Emoji message id = 2"));
}

// --- Layout ----------------------------------------------------------------------------------------

// The game's whole catalogue, every gift type in order, priced from $100 up to millions: the
// categories fill the tabs as the server fills them.
protocol::FetchAllGiftsResponse FullCatalogue() {
  std::vector<protocol::Record<protocol::GiftPrint>> prints;
  // The upper bound is left out: Unblock is an item the panel adds on the own seat, not something
  // the server sells.
  for (int type = static_cast<int>(GiftType::EnergyDrink); type < static_cast<int>(GiftType::Unblock);
       ++type) {
    // Values up to 9 go to the first tab, 10 to 18 to the second, 19 to 28 to the third and the
    // rest to the last.
    const char* category = type < 10 ? "Food & Drink" : type < 19 ? "Fun" : type < 29 ? "Flirt" : "Luxury";
    const std::string name(game::model::kGiftTypeNames.Name(static_cast<GiftType>(type)));
    // The price grows with the cube of the type's value, which gives labels of very different
    // widths: 10 costs 100,000 and 29 costs 2,438,900. The dearest gifts therefore land on the
    // last tab.
    prints.push_back(Print(type - 1, std::int64_t{100} * type * type * type, name.c_str(), category));
  }
  protocol::FetchAllGiftsResponse response;
  response.GiftPrints =
      std::make_shared<std::vector<protocol::Record<protocol::GiftPrint>>>(std::move(prints));
  return response;
}

// The game screen's side of the gift panel, as the gift controller answers it for a player with
// 1,000 chips at a table of five: loads the panel, gives it the catalogue and names what it is asked.
class RecordingGifts final : public Controller, public game::controllers::IGiftController {
 public:
  RecordingGifts(bool onMySeat, protocol::FetchAllGiftsResponse catalogue)
      : Controller(nullptr), onMySeat_(onMySeat), catalogue_(std::move(catalogue)) {}

  // A gift for all is paid five times over: 100 comes to 500 and passes, 200 comes to exactly
  // 1,000 and still passes, 800 comes to 4,000 and does not.
  bool CheckForEnableBuyAllGiftButton(std::int64_t cost) const override { return cost * 5 <= 1'000; }
  bool CheckForEnableBuyGiftButton(std::int64_t cost) const override { return cost <= 1'000; }
  void SetChips(std::int64_t) override {}
  void SetActivePlayerCount(int) override {}
  // This and the other buying calls only note a word and send nothing. Buys compares the words
  // with its own, so the spelling must match on both sides.
  void SendGiftToPlayer(const game::model::Gift&) override { asked.push_back("gift"); }
  void TriggerBlockGift() override { asked.push_back("block"); }
  void SendGiftMyUserAfterUnblockGift(const game::model::Gift&) override {
    asked.push_back("unblock and gift");
  }
  void SendGiftToAll(const game::model::Gift&) override { asked.push_back("gift to all"); }
  void SetSendUser(protocol::Record<protocol::GameUser>) override {}
  void SetMyUserBlock(bool) override {}
  bool GetMyUser() const override { return onMySeat_; }

  // Null until the view has loaded and again once it is unloaded; Buys relies on the second to see
  // that the panel has gone.
  GiftUiView* panel = nullptr;
  std::vector<std::string> asked;

 protected:
  void LoadView() override {
    // shared_from_this needs an object already owned by a shared pointer, hence Controller::Make
    // in Gifts. The callback holds a weak pointer, so a pending request does not keep the
    // controller alive.
    std::weak_ptr<RecordingGifts> self = std::dynamic_pointer_cast<RecordingGifts>(shared_from_this());
    RequestView<game::tables::IGiftUiView>(
        app::views::UiViewOperation::CreateGiftUiView, [this, self](game::tables::IGiftUiView& view) {
          panel = dynamic_cast<GiftUiView*>(&view);
          view.SetController(std::shared_ptr<IGiftController>(self.lock()));
          view.SetAllGifts(*catalogue_.GiftPrints, false);
        });
  }
  void OnViewLoaded() override {}
  void OnViewUnloaded() override { panel = nullptr; }

 private:
  bool onMySeat_;
  protocol::FetchAllGiftsResponse catalogue_;
};

// The gift panel on its tabs and the chat panel with the game's phrases, at every screen size the
// game must fit.
class GiftChatLayoutTest : public GiftChatPanelsTest {
 protected:
  void SetUp() override {
    GiftChatPanelsTest::SetUp();
    screen_checks::UseClientScreens();
  }
  void TearDown() override {
    // Closing runs frames, so it must come before the base fixture is torn down. It also cleans up
    // after a test that stopped early on a fatal assertion.
    CloseAll();
    GiftChatPanelsTest::TearDown();
  }

  // The panel on the own seat or another's, on `tab`, with the tile `picked` picked.
  ShownScreen Gifts(bool onMySeat, int tab, std::optional<std::size_t> picked) {
    // A new controller for each opening starts with an empty list of requests, which Buys needs
    // because it expects exactly one entry.
    gifts_ = Controller::Make<RecordingGifts>(onMySeat, FullCatalogue());
    gifts_->Open();
    Frames(1);
    GiftUiView* panel = gifts_->panel;
    // An empty result has a null root, which is how a caller learns that the panel did not load.
    if (panel == nullptr) return {};
    panel->SetNavigation(tab);
    // The index counts the block item: on the own seat tile 1 of the first tab is the energy drink
    // at 100 chips, cheap enough for both buy buttons. An index past the end throws.
    if (picked) panel->ItemViews().at(*picked)->PressedItem();
    Frames(2);
    ShownScreen shown{&panel->GetSceneObject(), {}, {}};
    for (GiftItemUiView* item : panel->ItemViews()) shown.notCaptions.push_back(item->costText);
    return shown;
  }
  ShownScreen Chat() {
    // Unlike the gift controller, this one is made once and opened again for each later case;
    // CloseAll closes it but keeps it.
    if (chat_ == nullptr) chat_ = game::controllers::GameControllerFactory::CreateChatController();
    chat_->Open({});
    Frames(1);
    auto* panel = dynamic_cast<ChatUiView*>(dynamic_cast<Controller&>(*chat_).UiView());
    return panel != nullptr ? ShownScreen{&panel->GetSceneObject(), {}, {}} : ShownScreen{};
  }
  // Runs after a case and again in TearDown, so it has to cope with controllers that were never
  // made or were already let go.
  void CloseAll() {
    if (gifts_ != nullptr) gifts_->ForceToClose();
    gifts_.reset();
    if (chat_ != nullptr) dynamic_cast<Controller&>(*chat_).ForceToClose();
    Frames(2);
  }

  // The tab's highlight shows; a tile's mark shows; the panel asked for `what` and has gone.
  std::function<bool()> Highlights(int tab) {
    // The panel is looked up when the check runs, not when it is made: Cases builds these checks
    // before any panel is open.
    return [this, tab] {
      return gifts_->panel->giftBarChooseGameObjects[static_cast<std::size_t>(tab)]->ActiveSelf();
    };
  }
  std::function<bool()> MarksATile() {
    return [this] {
      for (GiftItemUiView* item : gifts_->panel->ItemViews())
        if (item->choseHolder->ActiveSelf()) return true;
      return false;
    };
  }
  std::function<bool()> Buys(std::string what) {
    return [this, what = std::move(what)] {
      Frames(2);
      // The whole list is compared, so a second request, or a different one such as a block
      // toggle, fails as surely as none at all.
      return gifts_->asked == std::vector<std::string>{what} && gifts_->panel == nullptr;
    };
  }
  std::function<bool()> ChatGoes() {
    return [this] {
      Frames(2);
      return dynamic_cast<Controller&>(*chat_).UiView() == nullptr;
    };
  }

  std::map<std::string, std::function<bool()>> GiftTaps(bool picked) {
    std::map<std::string, std::function<bool()>> taps = {{"GiftItem", MarksATile()}};
    for (int tab = 0; tab < 4; ++tab) taps["Tab" + std::to_string(tab)] = Highlights(tab);
    // With nothing picked a buy does nothing.
    taps["BuyGiftButton"] = picked ? Buys("gift") : nullptr;
    // Null makes an empty function here, which must be tested before it is called. The button
    // still has its entry in the map.
    taps["BuyAllGiftButton"] = picked ? Buys("gift to all") : nullptr;
    return taps;
  }

  // The captures pick the third and fourth entries by position, so a case added or moved ahead of
  // them changes which screens are pictured. The functions hold this fixture and must not outlive
  // it.
  std::vector<ScreenCase> Cases() {
    const auto close = [this] { CloseAll(); };
    std::map<std::string, std::function<bool()>> chatTaps;
    for (int i = 0; i < 12; ++i) {
      chatTaps["Phrase" + std::to_string(i)] = ChatGoes();
      chatTaps["Emoji" + std::to_string(i)] = ChatGoes();
    }
    return {
        {"another player's gifts, nothing picked", [this] { return Gifts(false, 0, std::nullopt); }, close,
         GiftTaps(false)},
        {"the luxury gifts, the dearest", [this] { return Gifts(false, 3, std::nullopt); }, close,
         GiftTaps(false)},
        {"the own seat's gifts, the block item first and a cheap gift picked",
         [this] { return Gifts(true, 0, 1); }, close, GiftTaps(true)},
        {"the chat's phrases and emojis", [this] { return Chat(); }, close, chatTaps},
    };
  }

  std::shared_ptr<RecordingGifts> gifts_;
  decltype(game::controllers::GameControllerFactory::CreateChatController()) chat_;
};

TEST_F(GiftChatLayoutTest, ThePanelsKeepTheirButtonsInTheSafeAreaTakeTheirTapsAndReadWhole) {
  // Must be a named object that lives to the end of the test: its destructor takes the
  // translations away again.
  const GameTexts texts;
  for (const screen_checks::Resolution& resolution : screen_checks::kResolutions) {
    SCOPED_TRACE(resolution.name);
    // The size is set before the cases open their panels, so each panel is opened at the size it
    // is checked at.
    screen_checks::UseScreen(resolution);
    for (const ScreenCase& c : Cases()) ExpectScreenWalk(c);
  }
}

TEST_F(GiftChatLayoutTest, ThePanelsAreCapturedOnARegularAndAWidePhone) {
  const GameTexts texts;
  for (const screen_checks::Resolution& resolution :
       {screen_checks::kResolutions[0], screen_checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    screen_checks::UseScreen(resolution);
    const std::vector<ScreenCase> cases = Cases();
    for (const ScreenCase* c : {&cases[2], &cases[3]}) {
      // Calling open is what brings the panel up; the assertion then stops the test if it failed
      // to load, before a picture is taken of a screen without it.
      ASSERT_NE(c->open().root, nullptr);
      // The case is recognised by its address in the vector, which holds because the vector is
      // const and does not move its entries.
      const std::string file = c == &cases[2] ? "gift_panel_" : "chat_panel_";
      const auto picture = CaptureScreenAsJpeg(file + resolution.name + ".jpg");
      ASSERT_TRUE(picture.has_value());
      EXPECT_EQ(picture->Width(), resolution.width);
      CloseAll();
    }
  }
}

// --- A tab of any size -------------------------------------------------------------------------

// The gift panel with more tiles on a tab than two rows hold, dragged by touch at each screen size.
class GiftTabOfAnySizeTest : public GiftChatPanelsTest,
                             public ::testing::WithParamInterface<screen_checks::Resolution> {
 protected:
  void SetUp() override {
    GiftChatPanelsTest::SetUp();
    screen_checks::UseClientScreens();
    // Set before the test body opens the panel, so its grid is laid out for this screen from the
    // start.
    screen_checks::UseScreen(GetParam());
  }

  // Checks the tiles as shown (gift_checks::TileProblems), adding those wholly in view to `whole`.
  static void ExpectShownInTheViewport(GiftUiView& panel, std::set<std::size_t>& whole) {
    for (const std::string& problem : gift_checks::TileProblems(panel, whole)) ADD_FAILURE() << problem;
  }
  // An empty string means the drag worked; otherwise it names the problem. A fatal failure here
  // leaves only this helper, and the test goes on.
  static void Drag(GiftUiView& panel, float dy, std::set<std::size_t>& whole) {
    ASSERT_EQ(gift_checks::DragTiles(panel, dy), "");
    ExpectShownInTheViewport(panel, whole);
  }
};

TEST_P(GiftTabOfAnySizeTest, EveryTileOfAFullTabIsDraggedWholeIntoThePanelAndTheLastOneIsSent) {
  struct Case {
    const char* name;
    std::int64_t seat;
    int gifts;
  };
  // Both cases give 14 tiles: 14 gifts, or the block tile and 13. Twelve fill two rows, so two
  // tiles are left for a third row that must be scrolled to.
  for (const Case& c : {Case{"another player's seat: 14 gifts", kOther, 14},
                        Case{"the own seat: the block tile and 13 gifts", kMe, 13}}) {
    SCOPED_TRACE(c.name);
    GiftUiView* panel = OpenGifts(c.seat, false, {}, gift_checks::FirstTabOf(c.gifts));
    ASSERT_NE(panel, nullptr);
    // Waits for the tile count, as the answer need not have been handled by the time OpenGifts
    // returns.
    ASSERT_TRUE(net::socket::testing::PumpUntil(*dispatcher_, [&] {
      return panel->ItemViews().size() == 14u;
    })) << "the catalogue came";
    // The panel opens, and its grid is laid out, in the frames that follow.
    Frames(30);
    const float row = gift_checks::RowHeight(*panel);
    std::set<std::size_t> whole;
    ExpectShownInTheViewport(*panel, whole);
    EXPECT_EQ(whole, (std::set<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << "two rows at first";
    EXPECT_EQ(screen_checks::TapProblem(panel->buyGiftButton->GetSceneObject()), "") << "no tile over SEND";

    // A short drag, then long ones each way: the grid stops at its ends.
    Drag(*panel, row / 3.0f, whole);
    const float partWay = gift_checks::Scrolled(*panel);
    EXPECT_GT(partWay, 0.0f) << "the drag moved the grid";
    Drag(*panel, 2.0f * row, whole);
    EXPECT_EQ(whole.size(), 14u) << "every tile came whole into view";
    const float end = gift_checks::Scrolled(*panel);
    EXPECT_GT(end, partWay);
    // Already at the end, so the same drag again must move nothing; the two positions are compared
    // exactly, which demands a firm stop.
    Drag(*panel, 2.0f * row, whole);
    EXPECT_EQ(gift_checks::Scrolled(*panel), end) << "no further than the last row";
    Drag(*panel, -2.0f * row, whole);
    Drag(*panel, -2.0f * row, whole);
    EXPECT_EQ(gift_checks::Scrolled(*panel), 0.0f) << "back at the first row, and no further";
    for (GiftItemUiView* tile : panel->ItemViews())
      EXPECT_FALSE(tile->choseHolder->ActiveSelf()) << "a drag picks no tile";

    // The last tile, dragged into view, tapped and sent.
    Drag(*panel, 2.0f * row, whole);
    GiftItemUiView* last = panel->ItemViews().back();
    ASSERT_EQ(screen_checks::Tap(last->GetSceneObject()), "");
    EXPECT_TRUE(last->choseHolder->ActiveSelf()) << "the tap picked it";
    ASSERT_EQ(screen_checks::Tap(panel->buyGiftButton->GetSceneObject()), "");
    protocol::SendGiftRequest send;
    // The id follows the catalogue and not the tile: the last tile is at index 13 in both cases,
    // yet 14 is expected on the other seat and 13 on the own one, where the block tile takes a
    // place.
    send.GiftId = c.gifts;
    send.ReceiverId = c.seat;
    send.SendToAll = false;
    // Built with the formatter because id and receiver differ between the cases; the fixed bytes
    // in the earlier tests pin the format itself.
    const Bytes expected = protocol::MessageFormatter().FormatRequest(send);
    EXPECT_EQ(Sent(expected.size()), expected) << "the last gift of the tab, to the seat's player";
    Frames(2);
    EXPECT_FALSE(GiftPanelOpen()) << "a buy hides the panel";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GiftTabOfAnySizeTest, ::testing::ValuesIn(screen_checks::kResolutions),
                         [](const ::testing::TestParamInfo<screen_checks::Resolution>& info) {
                           // gtest requires parameter names to be unique and free of spaces and
                           // most punctuation, so the resolution is turned into a fitting name.
                           return screen_checks::TestNameOf(info.param);
                         });

}  // namespace
}  // namespace kavrik::views::testing
