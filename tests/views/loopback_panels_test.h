// The fixture of the panel tests whose controllers the game controller factory builds as the
// running client registers them, with the real game service on a loopback game server on
// 127.0.0.1: the local user is kLoopbackPanelsMe with 1,000 chips; every controller made is kept and forced
// closed at the end. Sent reads what the server got; ServerSends answers and lets a frame pass.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "game/controllers/game_controller_factory.h"
#include "game/controllers/table_controller_registration.h"
#include "game/model/game_services.h"
#include "keeping_listener.h"
#include "net/socket/game_service.h"
#include "tests/net/loopback_game_service.h"
#include "tests/net/socket_test_util.h"
#include "views_test_fixture.h"

namespace kavrik::views::testing {

// The local user's id.
inline constexpr std::int64_t kLoopbackPanelsMe = 7;

class LoopbackPanelsTest : public ViewsTest {
 protected:
  using Bytes = std::vector<std::uint8_t>;

  class Me final : public game::model::IUserDataService {
   public:
    std::int64_t UserId() const override { return kLoopbackPanelsMe; }
    std::string CreateDate() const override { return "2026-01-02"; }
    std::int64_t ChipsForTotal() const override { return 1'000; }
    void UpdateUserData(const net::protocol::User*) override {}
  };

  void SetUp() override {
    ViewsTest::SetUp();
    socket_ = net::socket::testing::ConnectGameService(server_, dispatcher_);
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<Me>();
    game::controllers::GameControllerFactory::ResetForTests();
    game::controllers::RegisterTableControllers();
    Sent();
  }
  void TearDown() override {
    for (const auto& controller : listener_.kept) controller->ForceToClose();
    Frames(2);
    listener_.kept.clear();
    game::controllers::GameControllerFactory::ResetForTests();
    game::model::GameServices::Instance() = {};
    net::socket::GameService::ResetInstance();
    socket_.reset();
    ViewsTest::TearDown();
  }

  // What the server has read since the last call.
  Bytes Sent(std::size_t expected = 0) {
    return net::socket::testing::TakeReceived(server_, *dispatcher_, expected);
  }
  void ServerSends(const net::protocol::GameResponse& response) {
    server_.Send(net::socket::testing::ResponseFrame(response));
    net::socket::testing::PumpFor(*dispatcher_, std::chrono::milliseconds(100));
    Frames(1);
  }

  net::socket::testing::TestServer server_;
  std::shared_ptr<net::socket::testing::TestDispatcher> dispatcher_ =
      std::make_shared<net::socket::testing::TestDispatcher>();
  std::shared_ptr<net::socket::SocketService> socket_;
  KeepingListener listener_;
  app::controllers::DefaultControllerFactory controllerFactory_{&listener_};
};

}  // namespace kavrik::views::testing
