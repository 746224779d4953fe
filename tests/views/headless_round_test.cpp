// A whole round played headlessly: a game server on 127.0.0.1 sends a recorded round (join, the
// antes, the dealer, the deal, the trump, check or fold, the exchange, five tricks, the round end
// and the next user update) over the real socket into the real game service, models and views,
// assembled in the order the game's factory assembles them. The round ends with an empty queue and
// every card and chip view back in its pool; after the game is cleared nothing listens any more;
// the software renderer's captures at the deal and at the round end are JPEGs a person can open.
//
// The local user plays at seat 0 and leaves every choice to the server's time-outs; its decision
// panels and hand frame are recording stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "app/controllers/controller_services.h"
#include "game/model/basic_game.h"
#include "game/model/game_users_positioner.h"
#include "game/model/in_game_chat_controller.h"
#include "game/model/jackpot.h"
#include "game/model/player_deck.h"
#include "jpeg_capture.h"
#include "net/protocol/byte_serializer.h"
#include "net/socket/game_service.h"
#include "net/socket/socket_service.h"
#include "net/socket/transport_settings.h"
#include "platform/render/jpeg.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite_renderer.h"
#include "recorded_round.h"
#include "table_test_support.h"
#include "tests/core/temp_folder.h"
#include "tests/game/seats_test_support.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "views/cards/card_view_pool.h"
#include "views/chips/chip_view.h"
#include "views/seats/player_deck_view.h"
#include "views/seats/player_ui_view.h"
#include "views/seats/remote_deck_view.h"

namespace kavrik::views::testing {
namespace {

using game::model::testing::kMe;
using namespace net::protocol;
static_assert(kMe == kMyUserId, "the recorded round's local user is the one the user data reports");
namespace model = game::model;
namespace sockets = net::socket;

class HeadlessRoundTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    services_ = std::make_unique<TableServices>();
    FillCardPool();
    auto chips = model::ChipViewPoolHandler::Instance()->InitializePool();
    Frames(3);
    ASSERT_TRUE(chips.IsCompletedSuccessfully());
    model::GameServices::Instance() = {};
    model::GameServices::Instance().userData = std::make_shared<model::testing::FakeUserData>();
    model::GameServices::Instance().gameData = gameData_;
    gameData_->stats = stats_;
    app::controllers::ControllerServices::Instance().localizer = std::make_shared<Localizer>();
    sockets::GameService::ResetInstance();
    socket_ = std::make_shared<sockets::SocketService>(
        dispatcher_, std::make_shared<sockets::TransportSettings>(sockets::TransportSettings::StartUp()));
    sockets::GameService::Instance().SetSocketService(socket_, dispatcher_);
    LoadViews();
    BuildGame();
  }
  void TearDown() override {
    if (game_ && !cleared_) game_->Clear();
    game_.reset();
    chat_.reset();
    positioner_.reset();
    sockets::GameService::Instance().Disconnect();
    sockets::GameService::ResetInstance();
    socket_.reset();
    app::controllers::ControllerServices::Instance() = {};
    model::GameServices::Instance() = {};
    services_.reset();
    ViewsTest::TearDown();
  }

  class Localizer final : public app::controllers::ILocalizer {
   public:
    std::string Localized(const std::string& term) override { return term; }
  };

  // The table screen's views, loaded by name and handed to each other as the factory does.
  void LoadViews() {
    table_ = LoadView<TableView>(app::views::ObjectName::Table, &ViewsTest::Frames);
    jackpot_ = LoadView<JackpotView>(app::views::ObjectName::Jackpot, &ViewsTest::Frames);
    ASSERT_NE(table_, nullptr);
    ASSERT_NE(jackpot_, nullptr);
    for (int i = 0; i < 8; ++i) {
      auto task =
          factory_->CreateAsync<game::tables::IPlayerUiView>(app::views::UiViewOperation::CreatePlayerView);
      Frames(2);
      ASSERT_TRUE(task.IsCompletedSuccessfully());
      huds_.push_back(Share<game::tables::IPlayerUiView>(task.Result()));
      if (i == 0) continue;
      RemoteDeckView* deck = LoadView<RemoteDeckView>(app::views::ObjectName::RemoteDeck, &ViewsTest::Frames);
      ASSERT_NE(deck, nullptr);
      remoteViews_.push_back(Share<game::tables::IDeckView>(deck));
    }
    PlayerDeckView* hand = LoadView<PlayerDeckView>(app::views::ObjectName::PlayerDeck, &ViewsTest::Frames);
    ASSERT_NE(hand, nullptr);
    hand_ = Share<game::tables::IPlayerDeckView>(hand);
    tableShared_ = Share<game::tables::ITableView>(table_);
    jackpotShared_ = Share<game::tables::IJackpotView>(jackpot_);
    jackpot_->SetTableView(tableShared_);
    jackpot_->SetPlayerViews(huds_);
    table_->SetPlayerViews(huds_);
    table_->SetJackpotView(jackpotShared_);
    deckViews_.push_back(hand_);
    deckViews_.insert(deckViews_.end(), remoteViews_.begin(), remoteViews_.end());
    table_->SetDeckViews(deckViews_);
    for (std::size_t k = 0; k < deckViews_.size(); ++k) deckViews_[k]->SetPlayerView(huds_[k]);
    for (const auto& view : deckViews_) view->SetDeckViews(deckViews_);
    for (const auto& view : deckViews_) view->SetTableView(tableShared_);
  }

  // The models over the views, in the factory's order.
  void BuildGame() {
    jackpotModel_ = std::make_shared<model::Jackpot>(jackpotShared_);
    tableModel_ = std::make_shared<model::Table>(tableShared_);
    auto list = std::make_shared<std::vector<std::shared_ptr<model::Deck>>>();
    list->push_back(std::make_shared<model::PlayerDeck>(
        hand_, skin_, std::make_unique<model::Player>(huds_[0]), checkOrFold_, standOrDiscard_));
    for (std::size_t k = 0; k < remoteViews_.size(); ++k) {
      list->push_back(std::make_shared<model::RemoteDeck>(remoteViews_[k],
                                                          std::make_unique<model::Player>(huds_[k + 1])));
    }
    decks_ = std::make_shared<model::DecksModel>(list);
    for (std::size_t k = 0; k < list->size(); ++k) (*list)[k]->SetTablePosition(static_cast<int>(k));
    for (const auto& deck : *list) deck->SetDecks(decks_);
    for (const auto& deck : *list) deck->SetTable(tableModel_);
    tableModel_->SetDecks(decks_);
    tableModel_->SetJackpot(jackpotModel_);
    jackpotModel_->SetDecks(decks_);
    chat_ = std::make_shared<model::InGameChatController>(decks_);
    positioner_ = std::make_shared<model::GameUsersPositioner>(tableModel_, decks_);
    positioner_->RegisterListener(std::dynamic_pointer_cast<model::PlayerDeck>((*list)[0]).get());
    positioner_->RegisterListener(chat_.get());
    game_ = std::make_shared<model::BasicGame>(decks_, tableModel_, jackpotModel_, positioner_);
  }

  void Connect(net::socket::testing::TestServer& server) {
    sockets::GameService::Instance().SetAvailableServers({sockets::GameServer{"127.0.0.1", server.Port()}});
    sockets::GameService::Instance().Connect();
    ASSERT_TRUE(net::socket::testing::PumpUntil(*dispatcher_, [&] { return server.Accepted() > 0; }));
    ASSERT_TRUE(net::socket::testing::PumpUntil(*dispatcher_, [] { return true; }));
  }

  // The server sends the recorded responses as the round's clock reaches their time stamps, as a
  // game server paces a round.
  void Play(net::socket::testing::TestServer& server, std::vector<std::shared_ptr<GameResponse>> round) {
    server_ = &server;
    pending_ = std::move(round);
    next_ = 0;
    clockMs_ = 0.0;
  }
  bool AllSent() const { return next_ >= pending_.size(); }
  // One frame: what the server sends by now, what the socket delivered, then the engine's step.
  void Step(double seconds = 0.05) {
    clockMs_ += seconds * 1000.0;
    bool sent = false;
    while (server_ != nullptr && next_ < pending_.size() &&
           static_cast<double>(pending_[next_]->Time - kStamp) <= clockMs_) {
      server_->Send(net::socket::testing::ResponseFrames({pending_[next_++]}));
      sent = true;
    }
    // The socket's reader thread delivers what was sent: the optimised build steps its frames so
    // fast that, without a moment of real time, a whole wait of frames can pass before it does.
    if (sent) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dispatcher_->ProcessQueue();
    ViewsTest::Frames(1, seconds);
  }
  bool QueueIdle() const {
    return services_->executor.QueuedCount() == 0 && services_->executor.CurrentCommand() == nullptr;
  }
  // The card and chip views out of their pools: shown in the scene.
  template <typename View>
  static std::size_t Shown() {
    std::size_t shown = 0;
    for (const auto& entry : platform::SpriteRenderer::Live()) {
      const platform::SpriteRenderer* renderer = entry.component;
      if (renderer == nullptr || !renderer->GetSceneObject().ActiveInHierarchy()) continue;
      const platform::SceneObject& object = renderer->GetSceneObject();
      const platform::Transform* parent = object.GetTransform().Parent();
      if (object.GetComponent<View>() != nullptr ||
          (std::is_same_v<View, CardView> && object.Name() == "Front" && parent != nullptr &&
           parent->GetSceneObject().GetComponent<CardView>() != nullptr)) {
        ++shown;
      }
    }
    return shown;
  }
  static std::size_t CardsOut() { return Shown<CardView>(); }
  static std::size_t IdleCards() { return CardViewPool::Instance().IdleCount(typeid(CardView)); }

  // One response straight from the server; frames run until `arrived` holds (the socket delivers
  // on its own thread: a bounded wait) and then until the queue is idle.
  bool SendNow(net::socket::testing::TestServer& server, const std::shared_ptr<GameResponse>& response,
               const std::function<bool()>& arrived) {
    response->Time = kStamp;
    server.Send(net::socket::testing::ResponseFrames({response}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!arrived() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int frame = 0; frame < 400 && !QueueIdle(); ++frame) Step();
    return arrived();
  }
  bool Joined(net::socket::testing::TestServer& server) {
    return SendNow(server, RecordedRound().front(), [this] { return game_->GetUserCount() == 4; });
  }
  std::size_t Logged(const std::string& text) const {
    const std::vector<std::string> texts = log_->Texts();
    return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }
  std::shared_ptr<model::PlayerDeck> MyDeck() const {
    return std::dynamic_pointer_cast<model::PlayerDeck>((*decks_->GetAll())[0]);
  }
  static std::vector<int> IdsOf(const std::vector<model::Card>& cards) {
    std::vector<int> ids;
    ids.reserve(cards.size());

    for (const model::Card& card : cards) ids.push_back(card.Id());
    return ids;
  }
  static std::vector<int> IdsOf(const std::vector<CardView*>& views) {
    std::vector<int> ids;
    ids.reserve(views.size());

    for (const CardView* view : views) ids.push_back(view->Card() ? view->Card()->Id() : -100);
    return ids;
  }

  std::filesystem::path Capture(const std::string& name) { return WriteScreenAsJpeg(folder_.Path(), name); }

  core::testing::TempFolder folder_;
  std::unique_ptr<TableServices> services_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<sockets::SocketService> socket_;
  model::testing::Journal journal_;
  std::shared_ptr<model::testing::FakeGameStats> stats_ =
      std::make_shared<model::testing::FakeGameStats>("stats", journal_);
  std::shared_ptr<model::testing::FakeGameData> gameData_ =
      std::make_shared<model::testing::FakeGameData>("gameData", journal_);
  std::shared_ptr<model::testing::FakeSkin> skin_ =
      std::make_shared<model::testing::FakeSkin>("skin", journal_);
  std::shared_ptr<model::testing::FakeCheckOrFold> checkOrFold_ =
      std::make_shared<model::testing::FakeCheckOrFold>("checkOrFold", journal_);
  std::shared_ptr<model::testing::FakeStandOrDiscard> standOrDiscard_ =
      std::make_shared<model::testing::FakeStandOrDiscard>("standOrDiscard", journal_);
  TableView* table_ = nullptr;
  JackpotView* jackpot_ = nullptr;
  std::shared_ptr<game::tables::ITableView> tableShared_;
  std::shared_ptr<game::tables::IJackpotView> jackpotShared_;
  std::vector<std::shared_ptr<game::tables::IPlayerUiView>> huds_;
  std::vector<std::shared_ptr<game::tables::IDeckView>> remoteViews_;
  std::shared_ptr<game::tables::IPlayerDeckView> hand_;
  std::vector<std::shared_ptr<game::tables::IDeckView>> deckViews_;
  std::shared_ptr<model::Jackpot> jackpotModel_;
  std::shared_ptr<model::Table> tableModel_;
  std::shared_ptr<model::DecksModel> decks_;
  std::shared_ptr<model::InGameChatController> chat_;
  std::shared_ptr<model::GameUsersPositioner> positioner_;
  std::shared_ptr<model::BasicGame> game_;
  net::socket::testing::TestServer* server_ = nullptr;
  std::vector<std::shared_ptr<GameResponse>> pending_;
  std::size_t next_ = 0;
  double clockMs_ = 0.0;
  bool cleared_ = false;  // Clear ends the game's views: it runs once
};

TEST_F(HeadlessRoundTest, ARecordedRoundPlaysOutToAnEmptyQueueWithEveryViewBackInItsPool) {
  net::socket::testing::TestServer server;
  Connect(server);
  Play(server, RecordedRound());
  // The deal: the dealer's cards leave for the three seats.
  bool dealt = false;
  for (int frame = 0; frame < 400 && !dealt; ++frame) {
    Step();
    dealt = CardsOut() >= 3;
    if (!dealt) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(dealt) << "the deal never started";
  auto* hand = dynamic_cast<PlayerDeckView*>(hand_.get());
  for (int frame = 0; frame < 200 && hand->CardViews().size() < kMyHand.size(); ++frame) Step();
  // The deal's capture once the local hand has its cards face up, when the first decision opens.
  const auto asked = [&] {
    return std::find(journal_.begin(), journal_.end(), "checkOrFold.Open(7)") != journal_.end();
  };
  for (int frame = 0; frame < 400 && !asked(); ++frame) Step();
  const std::filesystem::path deal = Capture("round_deal.jpg");
  std::vector<int> held;
  for (const CardView* card : hand->CardViews()) held.push_back(card->Card() ? card->Card()->Id() : -1);
  EXPECT_EQ(held, kMyHand) << "the local hand got its own cards";
  auto* winner = dynamic_cast<PlayerUiView*>(huds_[1].get());
  ASSERT_NE(winner, nullptr);
  // The rest of the round: the winner's counter reaches 3, and the round end shows its badge.
  int mostTricks = 0;
  std::optional<std::filesystem::path> end;
  for (int frame = 0; frame < 4000 && !(AllSent() && QueueIdle() && end); ++frame) {
    Step();
    mostTricks = std::max(mostTricks, std::stoi(winner->GetParts().trickText->Text()));
    if (!end && winner->GetParts().stateGameObjects.WinnerImage->ActiveSelf()) end = Capture("round_end.jpg");
  }
  // The last message still travels the socket; its display joins the queue.
  for (int frame = 0; frame < 400 && winner->GetCurrentChips() != 10'100; ++frame) Step();
  for (int frame = 0; frame < 400 && !QueueIdle(); ++frame) Step();
  EXPECT_TRUE(QueueIdle());
  EXPECT_EQ(mostTricks, 3);
  EXPECT_TRUE(hand->CardViews().empty()) << "the local player's five cards went to the tricks";
  const auto opened = [&](const std::string& call) {
    return std::find(journal_.begin(), journal_.end(), call) != journal_.end();
  };
  EXPECT_TRUE(opened("checkOrFold.Open(7)"));
  EXPECT_TRUE(opened("standOrDiscard.Open"));
  ASSERT_TRUE(end.has_value()) << "the round end showed the winner's badge";
  EXPECT_EQ(CardsOut(), 0u) << "every card view is back in the card pool";
  EXPECT_EQ(Shown<ChipView>(), 0u) << "every chip view is back in the chip pool";
  EXPECT_EQ(winner->GetUserId(), 11);
  EXPECT_EQ(winner->GetCurrentChips(), 10'100) << "the next user update reached the seat";
  for (const auto& path : {deal, *end}) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8) << "a JPEG";
    const std::optional<platform::Texture2D> picture = platform::DecodeJpg(bytes);
    ASSERT_TRUE(picture.has_value()) << path;
    EXPECT_EQ(picture->Width(), platform::Screen::Instance().Width());
  }
  // The views played every step (the models log a watcher's missing hand at Error, as they should).
  for (const char* view : {"[PlayerUiView]", "[DeckView]", "[RemoteDeckView]",
                           "[RemoteDeckAnimationController]", "[TableView]", "[JackpotView]", "[GiftView]"}) {
    EXPECT_FALSE(log_->Has(app::testing::LogLevel::Error, view)) << view;
  }
  // After Clear nothing listens: a second round changes nothing.
  game_->Clear();
  cleared_ = true;
  const std::size_t shownBefore = CardsOut();
  Play(server, RecordedRound());
  for (int frame = 0; frame < 800 && !AllSent(); ++frame) Step();
  for (int frame = 0; frame < 40; ++frame) Step();
  EXPECT_TRUE(QueueIdle());
  EXPECT_EQ(CardsOut(), shownBefore);
  EXPECT_FALSE(sockets::GameService::Instance().IsPaused());
}

// A card id from the server that is no card of the deck is skipped where it enters: the handler
// returns, one Error names the response, the seat and the id, and no view is asked to draw it.
TEST_F(HeadlessRoundTest, AThrownCardOutsideTheDeckIsSkippedAndTheSeatsNextThrowStillLands) {
  net::socket::testing::TestServer server;
  Connect(server);
  ASSERT_TRUE(Joined(server));
  const std::size_t idle = IdleCards();
  const auto thrown = [](int id) {
    auto response = std::make_shared<ThrownCardResponse>();
    response->Uid = 11;
    response->Position = 1;
    response->ServerCard = round_detail::CardOf(id);
    response->WinningCard = round_detail::CardOf(id);
    return response;
  };
  for (int id : {60, -1}) {
    SCOPED_TRACE("card " + std::to_string(id));
    const std::string error =
        "[Card]::FromServer: ThrownCardResponse for seat 11 carries CardId=" + std::to_string(id) + ",";
    ASSERT_TRUE(SendNow(server, thrown(id), [&] { return Logged(error) > 0; }));
    EXPECT_EQ(Logged(error), 1u);
    EXPECT_EQ(IdleCards(), idle) << "no card view left the pool";
    EXPECT_TRUE(tableModel_->ThrownCards().empty());
    EXPECT_TRUE(table_->GetCardViews().empty());
  }
  ASSERT_TRUE(SendNow(server, thrown(5), [this] { return !tableModel_->ThrownCards().empty(); }));
  EXPECT_EQ(IdsOf(tableModel_->ThrownCards()), std::vector<int>{5});
  ASSERT_EQ(IdsOf(table_->GetCardViews()), std::vector<int>{5});
  const platform::Vector3 landed = table_->GetCardViews()[0]->Transform().Position();
  const platform::Vector3 landing = table_->LandingPosition(1);
  EXPECT_NEAR(landed.x, landing.x, 1e-3f);
  EXPECT_NEAR(landed.y, landing.y, 1e-3f);
  EXPECT_EQ(IdleCards(), idle - 1);
  EXPECT_FALSE(log_->Has(app::testing::LogLevel::Error, "[DeckView]"));
}

TEST_F(HeadlessRoundTest, ATrumpOrHandCardOutsideTheDeckIsSkippedAndTheRestOfTheAnswerApplies) {
  net::socket::testing::TestServer server;
  Connect(server);
  ASSERT_TRUE(Joined(server));
  // A trump that is no card starts no reveal: no card view leaves the pool, nothing is queued.
  const std::size_t idle = IdleCards();
  auto trump = std::make_shared<TrumpInfoResponse>();
  trump->Trump = round_detail::CardOf(52);
  const std::string trumpError = "[Card]::FromServer: TrumpInfoResponse for seat 11 carries CardId=52,";
  ASSERT_TRUE(SendNow(server, trump, [&] { return Logged(trumpError) > 0; }));
  EXPECT_EQ(Logged(trumpError), 1u);
  EXPECT_EQ(IdleCards(), idle);
  EXPECT_EQ(CardsOut(), 0u);
  // The deal of 1..5, then an exchange that lists 60 among the new hand.
  auto hand = std::make_shared<PlayerHandResponse>();
  hand->Uid = kMyUserId;
  hand->ServerHand = std::make_shared<ServerHand>();
  hand->ServerHand->serverCards = round_detail::ServerCards({1, 2, 3, 4, 5});
  ASSERT_TRUE(SendNow(server, hand, [this] { return MyDeck()->GetAllCards().size() == 5; }));
  auto* handView = dynamic_cast<PlayerDeckView*>(hand_.get());
  for (int frame = 0; frame < 400 && handView->CardViews().size() < 5; ++frame) Step();
  ASSERT_EQ(IdsOf(MyDeck()->GetAllCards()), (std::vector<int>{1, 2, 3, 4, 5}));
  auto update = std::make_shared<UserHandUpdateResponse>();
  update->Uid = kMyUserId;
  update->NewHand = std::make_shared<ServerHand>();
  update->NewHand->serverCards = round_detail::ServerCards({1, 2, 3, 60, 41});
  const std::string handError = "[Card]::FromServer: UserHandUpdateResponse for seat 7 carries CardId=60,";
  ASSERT_TRUE(SendNow(server, update, [&] { return Logged(handError) > 0; }));
  for (int frame = 0; frame < 100; ++frame) Step();
  EXPECT_EQ(IdsOf(MyDeck()->GetAllCards()), (std::vector<int>{1, 2, 3, 41}));
  std::vector<int> shown = IdsOf(handView->CardViews());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 41}));
  EXPECT_EQ(Logged(handError), 1u);
  EXPECT_EQ(Logged("[Card]::FromServer:"), 2u) << "one line per refused id";
}

TEST_F(HeadlessRoundTest, AReconnectKeepsTheHandsRealCardsAndTheThrownCardsInTheServersOrder) {
  net::socket::testing::TestServer server;
  Connect(server);
  auto reconnect = std::make_shared<ReconnectTableResponse>();
  reconnect->TableInfo = round_detail::Info(300, 9'900);
  // The local user at server position 3 (and seat 13 at 0): server positions 2 and 6 are table
  // positions 6 and 3, so the seats' order would draw card 10 first.
  for (const auto& user : *reconnect->TableInfo->Users) {
    if (user->Uid == kMyUserId || user->Uid == 13) user->Position = user->Uid == kMyUserId ? 3 : 0;
  }
  reconnect->TableInfo->UserHand = round_detail::ServerCards({3, 99});
  for (const auto& [position, id] : std::vector<std::pair<int, int>>{{2, 20}, {6, 10}}) {
    auto middle = std::make_shared<MiddleCard>();
    middle->Position = position;
    middle->CardId = id;
    reconnect->TableInfo->MiddleDeck->push_back(middle);
  }
  ASSERT_TRUE(SendNow(server, reconnect, [this] { return !MyDeck()->GetAllCards().empty(); }));
  for (int frame = 0; frame < 100; ++frame) Step();
  EXPECT_FALSE(sockets::GameService::Instance().IsPaused()) << "the service resumed after the hand";
  EXPECT_EQ(IdsOf(MyDeck()->GetAllCards()), std::vector<int>{3});
  EXPECT_EQ(Logged("[Card]::FromServer: ReconnectTableResponse for seat 7 carries CardId=99,"), 1u);
  EXPECT_EQ(IdsOf(tableModel_->ThrownCards()), (std::vector<int>{20, 10}));
  ASSERT_EQ(IdsOf(table_->GetCardViews()), (std::vector<int>{20, 10})) << "card 20 is drawn first";
  EXPECT_LT(table_->GetCardViews()[0]->FrontRenderer()->SortingOrder(),
            table_->GetCardViews()[1]->FrontRenderer()->SortingOrder());
}

}  // namespace
}  // namespace kavrik::views::testing
