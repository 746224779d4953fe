// The lobby against a loopback game server: the process-wide game service on a real socket to a
// server the test runs, the lobby's view and the two transition covers as recording test views
// on the headless engine, the real tile and image transition controllers, and recording stand-ins
// for the store, the maintenance notice, the overlay, the top messages and the crash notices.
// Every recorded step goes to one journal, so a test reads the order of a passage.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/controller_services.h"
#include "app/util/timer.h"
#include "game/factories/game_funnels.h"
#include "game/model/game_services.h"
#include "login/controllers/transition_controllers.h"
#include "meta/lobby/lobby_controller.h"
#include "net/protocol/byte_serializer.h"
#include "net/socket/game_service.h"
#include "tests/app/app_test_fixture.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"

namespace kavrik::meta::testing {

using app::testing::Journal;
namespace sockets = net::socket;

// MyUser reports this id as the signed-in player, so an answer carrying it counts as the player's
// own.
inline constexpr std::int64_t kMyUid = 4242;

// The journal the test views write to (one test at a time).
inline Journal*& ViewJournal() {
  // Returned by reference so the fixture can point it at its own journal in SetUp and back to null
  // in TearDown.
  static Journal* journal = nullptr;
  return journal;
}
inline void Note(const std::string& line) {
  // With no journal set the line is dropped, so a view may still be hidden or destroyed outside a
  // test's run.
  if (ViewJournal() != nullptr) ViewJournal()->push_back(line);
}

// Steps whose order matters go to the journal, while values such as levels, chips, cards and the
// button state are kept in vectors for direct comparison.
class TestLobbyView final : public app::testing::TestView, public ILobbyView {
 public:
  // Points at the view initialised last, without owning it; SetUp clears it, but the end of a view
  // does not, so read it only while that view exists.
  inline static TestLobbyView* last = nullptr;
  void Initialize() override {
    TestView::Initialize();
    last = this;
  }
  void Show() override {
    Note("lobby shown");
    TestView::Show();
  }
  void Hide() override {
    Note("lobby hidden");
    TestView::Hide();
  }
  void SetLevel(int level, float progress) override { levels.push_back({level, progress}); }
  void SetChips(std::int64_t chips) override { this->chips.push_back(chips); }
  // The callback is dropped, so code waiting for this flight to land is never told.
  void PlayProfileChipAnimation(std::int64_t amount, Action) override {
    Note("chip flight " + std::to_string(amount));
  }
  // The flights land when the test says so (LandNewChips; a ticket flight keeps ticketsLanded).
  void PlayProfileNewChipAnimation(std::int64_t amount, Action onLanded) override {
    Note("new chips " + std::to_string(amount));
    newChipsLanded = std::move(onLanded);
  }
  void PlayTicketAnimationToRewardCenter(Action onLanded) override {
    Note("tickets");
    ticketsLanded = std::move(onLanded);
  }
  void LandNewChips() {
    // The member is emptied before the call, so a callback may start a new flight without losing
    // its stored action, and a second landing does nothing.
    if (auto landed = std::exchange(newChipsLanded, {})) landed();
  }
  void OnFreeSpinButtonAvailable() override { freeSpinButton.push_back(-1); }
  // The seconds left as the lobby was told them.
  void OnFreeSpinButtonNotAvailable(const FreeSpinData& data) override {
    // -2 marks a call that came without timer data, which keeps it apart from both -1 and a real
    // countdown.
    freeSpinButton.push_back(data.FreeSpinTimerData != nullptr ? data.FreeSpinTimerData->TotalRemainingTime
                                                               : -2);
  }
  void SetPlayerProfileImage(std::int64_t, const std::string&) override {}
  void ShowPlayNowAnimation() override { Note("play-now hint"); }
  bool IsActive() const override { return active; }
  // Activation has no effect without cards: an empty strip stays inactive even after this call.
  void Active() override { active = !cards.empty(); }
  void DeActive() override { active = false; }
  void Add(PromoItemType type, int index, Action) override {
    cards.push_back(std::string(ToString(type)) + "@" + std::to_string(index));
  }
  void Remove(PromoItemType type) override {
    // Cards read like type@index, so matching on the type's text removes that type at every index.
    std::erase_if(cards, [&](const auto& c) { return c.starts_with(ToString(type)); });
  }
  void EnableAutoScroll() override {}
  void DisableAutoScroll() override {}

  struct Level {
    int level;
    float progress;
  };
  std::vector<Level> levels;
  std::vector<std::int64_t> chips;
  std::vector<std::string> cards;
  // The free-spin button's states: -1 available, else the seconds of a countdown.
  std::vector<std::int32_t> freeSpinButton;
  bool active = false;
  Action newChipsLanded;
  Action ticketsLanded;
};

// A cover that opens and closes at once, noting which kind it is.
class TestCoverView final : public app::testing::TestView, public app::views::ITransitionView {
 public:
  // kind is filled in by the prefab callback right after the component is added, so both covers
  // share this class and differ only in their journal lines.
  void Show() override {
    Note(kind + " cover opens");
    TestView::Show();
  }
  void Hide() override {
    Note(kind + " cover closes");
    TestView::Hide();
  }
  // Finishes the hide directly instead of going through Hide, so it writes no closing line of its
  // own.
  void ForceCloseAnimation() override { FinishHide(); }
  std::string kind;
};

class RecordingStore final : public app::controllers::IStoreController {
 public:
  void Open(app::controllers::DirectoryPage page, app::controllers::DirectoryPage placement,
            app::controllers::NavigationType navigationType, bool freeTab,
            app::controllers::Action) override {
    opens.push_back({page, placement, navigationType, freeTab});
  }
  void SetReadyToOpen(app::controllers::DirectoryPage page, app::controllers::DirectoryPage placement,
                      app::controllers::NavigationType navigationType, bool freeTab) override {
    queued.push_back({page, placement, navigationType, freeTab});
  }
  struct Opening {
    app::controllers::DirectoryPage page, placement;
    app::controllers::NavigationType tab;
    bool freeTab;
  };
  std::vector<Opening> opens;
  std::vector<Opening> queued;
};

class RecordingMaintenance final : public app::controllers::IMaintenanceController {
 public:
  bool MaintenanceEnabled() const override { return enabled; }
  void OnPlayNowPressed() override { ++playNowPressed; }
  bool enabled = false;
  int playNowPressed = 0;
};

// A counter rather than a flag: two Show calls need two Hide calls before it is back at 0.
class CountingOverlay final : public app::controllers::ILoadingOverlay {
 public:
  void Show(int timeout) override {
    ++count;
    timeouts.push_back(timeout);
  }
  void Hide() override {
    // Stops at 0, so a stray Hide does not cancel the next Show; after Hide then Show the count is
    // 1.
    if (count > 0) --count;
  }
  void Reset() override { count = 0; }
  int count = 0;
  std::vector<int> timeouts;
};

class RecordingTopMessages final : public app::controllers::ITopMessages {
 public:
  void TriggerMessage(const std::string& message, bool) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

class RecordingCrashNotes final : public app::controllers::ICrashNotifier {
 public:
  void Notify(const std::string& name, const std::string& message) override {
    notes.push_back(name + ": " + message);
  }
  std::vector<std::string> notes;
};

// The brackets show that a text went through the localizer: the term "Play" comes back as
// "[Play]".
class IdentityLocalizer final : public app::controllers::ILocalizer {
 public:
  std::string Localized(const std::string& term) override { return "[" + term + "]"; }
};

class MyUser final : public game::model::IUserDataService {
 public:
  std::int64_t UserId() const override { return kMyUid; }
  std::string CreateDate() const override { return "2026-01-02"; }
  std::int64_t ChipsForTotal() const override { return 0; }
  void UpdateUserData(const net::protocol::User*) override {}
};

// A table screen that opens and closes at once and notes both.
class FakeGame final : public game::model::IGameController {
 public:
  void OnOpenAnimationEnded() override {}
  void OnCloseAnimationEnded() override {}
  void Open(app::controllers::Action onOpened) override {
    active = true;
    if (onOpened) onOpened();
  }
  void Close(app::controllers::Action onClosed) override {
    Note("game closed");
    active = false;
    if (onClosed) onClosed();
  }
  void OnSubControllerClosed(app::controllers::Controller&) override {}
  // Only drops the active flag: unlike Close it writes no journal line and calls nobody back.
  void ForceToClose() override { active = false; }
  void Clear() override {}
  bool IsActive() const override { return active; }
  bool IsAutoClear() const override { return false; }
  void SetGameResultListener(std::shared_ptr<game::model::IGameResultListener> l) override { listener = l; }
  void SetStoreController(std::shared_ptr<app::controllers::IStoreController>) override {}
  void SetProfileController(std::shared_ptr<game::controllers::IInGameUserProfileController>) override {}
  void SetWelcomeEventController(std::shared_ptr<app::controllers::IWelcomeEventController>) override {}
  void OnTimeOver() override {}
  void OnEventCompleted(std::int64_t) override {}
  bool active = false;
  std::weak_ptr<game::model::IGameResultListener> listener;
};

// A game factory the test finishes by hand: Build hands out a new game, Fail reports a failure.
class HeldFactory final : public game::factories::GameFactoryBase {
 public:
  // Only stores the request; nothing is built until the test calls Build or Fail, which leaves it
  // free to pump frames or close the lobby in between.
  void CreateGameController(std::shared_ptr<game::model::IGameResultListener> listener,
                            OnCreated onCreated) override {
    Note("table build starts");
    listener_ = listener;
    onCreated_ = std::move(onCreated);
  }
  platform::Task<game::tables::IPlayerUiView*> CreatePlayerView() override {
    return platform::Task<game::tables::IPlayerUiView*>::FromResult(nullptr);
  }
  bool Waiting() const { return static_cast<bool>(onCreated_); }
  std::shared_ptr<FakeGame> Build() {
    auto game = std::make_shared<FakeGame>();
    game->SetGameResultListener(listener_.lock());
    // Opened before it is handed over, so the receiver gets a game that is already active.
    game->Open({});
    // Taken out of the member first, so Waiting is false while the callback runs and a new request
    // made from inside it is not overwritten afterwards.
    auto onCreated = std::move(onCreated_);
    onCreated_ = {};
    Note("table built");
    if (onCreated) onCreated(game);
    return game;
  }
  void Fail() {
    // Cleared before the report, so a build requested in reaction to the failure keeps its
    // callback.
    onCreated_ = {};
    ReportFailed();
  }

 private:
  // Weak: the lobby keeps this factory while its build is pending, and a test may end mid-build.
  std::weak_ptr<game::model::IGameResultListener> listener_;
  OnCreated onCreated_;
};

// Every funnel operation hands out the one held factory, noting which was asked.
class HeldFunnel final : public game::factories::GameFunnelFactory {
 public:
  explicit HeldFunnel(std::shared_ptr<HeldFactory> factory) : factory_(std::move(factory)) {}
  std::shared_ptr<game::factories::GameFactoryBase> GetGame() override { return Ask("game"); }
  std::shared_ptr<game::factories::GameFactoryBase> GetPracticeGame() override { return Ask("practice"); }
  std::shared_ptr<game::factories::GameFactoryBase> GetTutorial() override { return Ask("tutorial"); }
  std::vector<std::string> asked;

 private:
  std::shared_ptr<game::factories::GameFactoryBase> Ask(const std::string& what) {
    // All three operations return the same factory, so this list is the only trace of which one
    // was asked for.
    asked.push_back(what);
    return factory_;
  }
  std::shared_ptr<HeldFactory> factory_;
};

// Runs one lobby against a server owned by the test; process-wide registries are reset at both
// ends, so tests do not see each other's parts.
class LobbyTest : public app::testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    timers_ = std::make_unique<app::util::TimerHandlerImpl>();
    ViewJournal() = &journal_;
    TestLobbyView::last = nullptr;
    // Clears what an earlier test registered, and must come before the store and funnel are
    // installed below.
    LobbyParts::ResetForTests();
    game::factories::GameFunnelFactory::ResetForTests();
    auto& loader = platform::AssetLoader::Instance();
    loader.RegisterPrefab(app::testing::ViewKey(app::views::UiViewName::Lobby),
                          [](platform::SceneObject& root) { root.AddComponent<TestLobbyView>(); });
    for (const auto& [name, kind] : {std::pair{app::views::UiViewName::TileTransition, "tile"},
                                     std::pair{app::views::UiViewName::ImageTransition, "image"}}) {
      loader.RegisterPrefab(app::testing::ViewKey(name),
                            [kind = std::string(kind)](platform::SceneObject& root) {
                              root.AddComponent<TestCoverView>()->kind = kind;
                            });
    }
    app::controllers::DefaultControllerFactory::RegisterTileTransitionController(
        [] { return app::controllers::Controller::Make<login::TileTransitionController>(); });
    app::controllers::DefaultControllerFactory::RegisterImageTransitionController(
        [] { return app::controllers::Controller::Make<login::ImageTransitionController>(); });
    auto& services = app::controllers::ControllerServices::Instance();
    services.loadingOverlay = overlay_;
    services.topMessages = top_;
    services.crashNotifier = crash_;
    services.localizer = std::make_shared<IdentityLocalizer>();
    // Empties every service at once, so the user data has to be set after this.
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<MyUser>();
    LobbyParts::Registered().store = [this](LobbyParts::Listener) { return store_; };
    game::factories::GameFunnelFactory::Install(std::make_unique<HeldFunnel>(factory_));
    // The funnel singleton owns the object; this borrowed pointer is valid until TearDown resets
    // the funnel, and the cast holds because a HeldFunnel was installed just before.
    funnel_ = static_cast<HeldFunnel*>(game::factories::GameFunnelFactory::Instance());
    socket_ = sockets::testing::ConnectGameService(server_, dispatcher_);
    // Created with the connection up and the parts registered; a derived fixture that needs
    // listeners replaces it.
    lobby_ = LobbyController::Create(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    lobby_->SetMaintenanceController(maintenance_);
  }

  void TearDown() override {
    // The lobby goes before the connection and the services it uses, and socket_ is let go after
    // the game service instance has been reset.
    lobby_.reset();
    sockets::GameService::Instance().Disconnect();
    sockets::GameService::ResetInstance();
    socket_.reset();
    LobbyParts::ResetForTests();
    game::factories::GameFunnelFactory::ResetForTests();
    game::model::GameServices::Instance() = {};
    // journal_ dies with this fixture, so a view destroyed later must no longer write to it.
    ViewJournal() = nullptr;
    timers_.reset();
    AppTest::TearDown();
  }

  // One turn of the socket, then one engine frame.
  void Pump(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      sockets::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(5));
      Step();
    }
  }
  bool PumpUntil(const std::function<bool()>& done, int frames = 300) {
    // The condition is tested before each turn and once more at the end, so it has to be
    // repeatable; by default 300 turns of 5 ms of socket time bound the wait at about 1.5 seconds
    // plus the frames.
    for (int i = 0; i < frames && !done(); ++i) Pump(1);
    return done();
  }

  // Only sends: the lobby sees the answer after later Pump calls deliver it.
  void Answer(const std::shared_ptr<net::protocol::GameResponse>& response) {
    server_.Send(sockets::testing::ResponseFrames({response}));
  }
  template <typename T>
  static std::shared_ptr<T> Response(int errorCode = 0) {
    auto response = std::make_shared<T>();
    response->ErrorCode = errorCode;
    return response;
  }

  // The requests the server has read so far, decoded.
  std::vector<std::shared_ptr<net::protocol::GameRequest>> ServerRequests() {
    // Decoding starts from the first byte on each call, so the result covers the whole connection,
    // not just what is new.
    const auto bytes = server_.Received();
    std::vector<std::shared_ptr<net::protocol::GameRequest>> requests;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
      // Each frame starts with a big-endian length that excludes its own four bytes: 00 00 01 02
      // announces 258 bytes, and the next frame begins 262 further on.
      const std::size_t n = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                            (std::size_t{bytes[at + 2]} << 8) | std::size_t{bytes[at + 3]};
      // A frame still arriving is left out and is decoded on a later call, once complete.
      if (at + 4 + n > bytes.size()) break;
      requests.push_back(net::protocol::ByteSerializer::Instance().DeserializeRequest(
          std::span<const std::uint8_t>(bytes.data() + at + 4, n)));
      at += 4 + n;
    }
    return requests;
  }
  template <typename T>
  std::vector<std::shared_ptr<T>> RequestsOf() {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& request : ServerRequests())
      if (auto typed = std::dynamic_pointer_cast<T>(request)) found.push_back(typed);
    return found;
  }
  template <typename T>
  bool WaitForRequest(std::size_t count = 1) {
    // count is the total since the connection began, so waiting for a second request of a type
    // takes 2, not 1.
    return PumpUntil([&] { return RequestsOf<T>().size() >= count; });
  }

  // The journal from the first line equal to `from` on.
  Journal From(const std::string& from) const {
    const auto at = std::find(journal_.begin(), journal_.end(), from);
    // An absent line gives an empty journal, since find then returns the end.
    return Journal(at, journal_.end());
  }
  long LoggedStartingWith(const std::string& prefix) const {
    long n = 0;
    for (const auto& message : capture_->Messages()) n += message.starts_with(prefix) ? 1 : 0;
    return n;
  }

  // Opens the lobby and waits until its view is shown.
  void OpenLobby() {
    bool opened = false;
    lobby_->Open([&opened] { opened = true; });
    // A failed wait ends only this helper; the calling test goes on unless it checks for a fatal
    // failure itself.
    ASSERT_TRUE(PumpUntil([&] { return opened; }));
  }

  std::unique_ptr<app::util::TimerHandlerImpl> timers_;
  Journal journal_;
  std::shared_ptr<CountingOverlay> overlay_ = std::make_shared<CountingOverlay>();
  std::shared_ptr<RecordingTopMessages> top_ = std::make_shared<RecordingTopMessages>();
  std::shared_ptr<RecordingCrashNotes> crash_ = std::make_shared<RecordingCrashNotes>();
  std::shared_ptr<RecordingStore> store_ = std::make_shared<RecordingStore>();
  std::shared_ptr<RecordingMaintenance> maintenance_ = std::make_shared<RecordingMaintenance>();
  std::shared_ptr<HeldFactory> factory_ = std::make_shared<HeldFactory>();
  HeldFunnel* funnel_ = nullptr;
  sockets::testing::TestServer server_;
  std::shared_ptr<sockets::testing::TestDispatcher> dispatcher_ =
      std::make_shared<sockets::testing::TestDispatcher>();
  std::shared_ptr<sockets::SocketService> socket_;
  app::controllers::DefaultControllerFactory controllerFactory_{nullptr};
  // Declared last, so destroyed first among the members even if TearDown did not get to reset it.
  std::shared_ptr<LobbyController> lobby_;
};

}  // namespace kavrik::meta::testing
