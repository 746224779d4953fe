// A recorded round (the one the headless round test plays) replayed into the real game service,
// models and views of a table, paced by the server's time stamps with 1/60 s frames in between, as
// the socket would deliver it. Each iteration is one whole round; reported per round: the time
// spent handling the responses (us_per_response: the game service's dispatch to the models, their
// updates and what they queue, without the frames) and the heap allocations of the whole round
// (responses handled and frames stepped). Once with the game's Debug lines written to its log file
// and once with them dropped, as a production build does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/reporting/build_settings.h"
#include "bench/support/allocation_count.h"
#include "core/logging/vtr/logger_config.h"
#include "core/logging/vtr/vtr_logger.h"
#include "game/controllers/decision_controllers.h"
#include "game/model/basic_game.h"
#include "game/model/game_services.h"
#include "game/model/game_users_positioner.h"
#include "game/model/in_game_chat_controller.h"
#include "game/model/jackpot.h"
#include "game/model/player_deck.h"
#include "game/model/table.h"
#include "net/socket/game_service.h"
#include "net/socket/socket_service.h"
#include "table_scene.h"
#include "tests/views/recorded_round.h"
#include "views/seats/player_deck_view.h"

namespace kavrik::views::bench {
namespace {

using net::protocol::GameResponse;

// The local player's seat parts that take no part in a replay: the game server decides for it.
class NoSocket final : public net::socket::ISocketService {
 public:
  void SetResponseListener(net::socket::IResponseListener*) override {}
  void Send(const net::protocol::GameRequest&) override {}
  void UpdateAvailableServers(const std::vector<net::socket::GameServer>&) override {}
  void Connect() override {}
  void Disconnect() override {}
  void ForceDisconnect() override {}
  void OnApplicationPause(bool) override {}
};

class NoSkin final : public game::tables::IPlayerDeckSkinView {
 public:
  void PlayOpenAnimation() override {}
  void PlayCloseAnimation() override {}
  void PlayNeonOpenAnimation() override {}
  void PlayNeonCloseAnimation() override {}
  void SetCheckOrFoldUiView(std::shared_ptr<game::tables::IDecisionUiView>) override {}
  void SetStandOrDiscardUiView(std::shared_ptr<game::tables::IDecisionUiView>) override {}
  void OnCheckOrFoldEnded() override {}
  void OnStandOrDiscardEnded() override {}
  platform::Vector3 GetInfoBarScreenPosition() const override { return {}; }
  platform::Vector3 GetInfoBarWorldPosition() const override { return {}; }
  void ChangeFgViewLayer(const std::string&) override {}
  void ResetFgViewLayer() override {}
  void Clear() override {}
};

class NoCheckOrFold final : public game::controllers::ICheckOrFoldController {
 public:
  void SetDeck(game::model::PlayerDeck*) override {}
  void Open(std::int64_t, std::function<void()>) override {}
  void OnFoldRequested() override {}
  void OnCheckRequested() override {}
  void Close() override {}
  void SetTimer(std::shared_ptr<app::util::Timer>) override {}
  platform::Vector3 GetCheckPosition() const override { return {}; }
  void Clear() override {}
};

class NoStandOrDiscard final : public game::controllers::IStandOrDiscardController {
 public:
  void SetDeck(game::model::PlayerDeck*) override {}
  void Open(const std::vector<game::model::Card>*, std::function<void(bool)>) override {}
  void OnDiscardRequested() override {}
  void OnStandRequested() override {}
  void Close() override {}
  void UpdateDiscardButton(bool) override {}
  void Clear() override {}
};

class MyUser final : public game::model::IUserDataService {
 public:
  std::int64_t UserId() const override { return testing::kMyUserId; }
  std::string CreateDate() const override { return "2026-01-02"; }
  std::int64_t ChipsForTotal() const override { return 0; }
  void UpdateUserData(const net::protocol::User*) override {}
};

// The game's file log in a folder of its own, its Debug lines kept or dropped.
class GameLog {
 public:
  explicit GameLog(bool debug) {
    folder_ = std::filesystem::temp_directory_path() / ("kavrik-round-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const auto& settings = app::reporting::BuildSettings::Current();
    core::logging::vtr::VtrLogger::Initialize(core::logging::vtr::LoggerConfig::Builder()
                                                  .SetPath(folder_.string())
                                                  .Prefix("KP-")
                                                  .SetProductionMode(!debug)
                                                  .SkipDebugLogsInProduction(true)
                                                  .SetEncryptionPassword(settings.LogEncryptionKey())
                                                  .SetEncryptionInitialVector(settings.LogInitialVector())
                                                  .EnableConsoleLogs(false)
                                                  .Build());
  }
  ~GameLog() {
    core::logging::vtr::VtrLogger::Terminate();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  GameLog(const GameLog&) = delete;
  GameLog& operator=(const GameLog&) = delete;

 private:
  std::filesystem::path folder_;
};

// The models of one table over the scene's views, in the game factory's order; seat 0 is the hand.
class RoundTable {
 public:
  explicit RoundTable(TableScene& scene) : scene_(scene) {
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<MyUser>();
    net::socket::GameService::ResetInstance();
    net::socket::GameService::Instance().SetSocketService(std::make_shared<NoSocket>(), nullptr);
    net::socket::GameService::Instance().OnServiceConnected();
    hand_ = LoadHand();
    if (hand_ == nullptr) return;
    std::vector<std::shared_ptr<game::tables::IDeckView>> views{hand_};
    views.insert(views.end(), scene.SharedDecks().begin() + 1, scene.SharedDecks().end());
    scene.Table().SetDeckViews(views);
    for (std::size_t k = 0; k < views.size(); ++k) views[k]->SetPlayerView(scene.SharedHuds()[k]);
    for (const auto& view : views) view->SetDeckViews(views);
    for (const auto& view : views) view->SetTableView(scene.SharedTable());
    jackpot_ = std::make_shared<game::model::Jackpot>(scene.SharedJackpot());
    table_ = std::make_shared<game::model::Table>(scene.SharedTable());
    auto list = std::make_shared<std::vector<std::shared_ptr<game::model::Deck>>>();
    auto hand = std::make_shared<game::model::PlayerDeck>(
        hand_, std::make_shared<NoSkin>(), std::make_unique<game::model::Player>(scene.SharedHuds()[0]),
        std::make_shared<NoCheckOrFold>(), std::make_shared<NoStandOrDiscard>());
    list->push_back(hand);
    for (std::size_t k = 1; k < views.size(); ++k) {
      list->push_back(std::make_shared<game::model::RemoteDeck>(
          views[k], std::make_unique<game::model::Player>(scene.SharedHuds()[k])));
    }
    decks_ = std::make_shared<game::model::DecksModel>(list);
    for (std::size_t k = 0; k < list->size(); ++k) (*list)[k]->SetTablePosition(static_cast<int>(k));
    for (const auto& deck : *list) deck->SetDecks(decks_);
    for (const auto& deck : *list) deck->SetTable(table_);
    table_->SetDecks(decks_);
    table_->SetJackpot(jackpot_);
    jackpot_->SetDecks(decks_);
    chat_ = std::make_shared<game::model::InGameChatController>(decks_);
    positioner_ = std::make_shared<game::model::GameUsersPositioner>(table_, decks_);
    positioner_->RegisterListener(hand.get());
    positioner_->RegisterListener(chat_.get());
    game_ = std::make_shared<game::model::BasicGame>(decks_, table_, jackpot_, positioner_);
  }
  ~RoundTable() {
    if (game_) {
      game_->Clear();
      scene_.ReleasedByModels();
    }
    game_.reset();
    net::socket::GameService::ResetInstance();
    game::model::GameServices::Instance() = {};
  }
  RoundTable(const RoundTable&) = delete;
  RoundTable& operator=(const RoundTable&) = delete;

  bool Ok() const { return game_ != nullptr; }

 private:
  static std::shared_ptr<game::tables::IPlayerDeckView> LoadHand() {
    auto task =
        app::views::ViewLoader::Instance()->GetMonoView<PlayerDeckView>(app::views::ObjectName::PlayerDeck);
    if (!Await(task)) return nullptr;
    return Share<game::tables::IPlayerDeckView>(task.Result());
  }

  TableScene& scene_;
  std::shared_ptr<game::tables::IPlayerDeckView> hand_;
  std::shared_ptr<game::model::Jackpot> jackpot_;
  std::shared_ptr<game::model::Table> table_;
  std::shared_ptr<game::model::DecksModel> decks_;
  std::shared_ptr<game::model::InGameChatController> chat_;
  std::shared_ptr<game::model::GameUsersPositioner> positioner_;
  std::shared_ptr<game::model::BasicGame> game_;
};

void BM_RoundReplay(benchmark::State& state) {
  const bool debug = state.range(0) != 0;
  GameLog log(debug);
  TableScene scene;
  if (!scene.Ok()) {
    state.SkipWithError("the table's views did not load");
    return;
  }
  RoundTable table(scene);
  if (!table.Ok()) {
    state.SkipWithError("the hand view did not load");
    return;
  }
  const std::vector<std::shared_ptr<GameResponse>> round = testing::RecordedRound();
  double handlingSeconds = 0.0;
  std::uint64_t roundAllocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = kavrik::bench::AllocationCount();
    double clockMs = 0.0;
    std::size_t next = 0;
    for (int frame = 0; frame < 20'000 && (next < round.size() || !scene.Idle()); ++frame) {
      clockMs += kFrame * 1000.0;
      while (next < round.size() && static_cast<double>(round[next]->Time - testing::kStamp) <= clockMs) {
        const auto start = std::chrono::steady_clock::now();
        net::socket::GameService::Instance().OnResponseReceived(round[next++]);
        handlingSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
      platform::Engine::Instance().Step(kFrame);
    }
    roundAllocations += kavrik::bench::AllocationCount() - before;
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["us_per_response"] = handlingSeconds * 1e6 / (rounds * static_cast<double>(round.size()));
  state.counters["allocs_per_round"] = static_cast<double>(roundAllocations) / rounds;
  state.counters["responses"] = static_cast<double>(round.size());
}
BENCHMARK(BM_RoundReplay)->ArgName("debug_log")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace kavrik::views::bench
