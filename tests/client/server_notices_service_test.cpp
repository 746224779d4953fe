// GameServiceNotices unregisters each listener from the game service it registered with: while
// that service lives the listener goes, and once a reset replaced it the new service keeps every
// listener of its own, even one whose key equals the old one's.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "client/server_notices.h"
#include "net/protocol/session_messages.h"
#include "net/socket/game_service.h"

namespace kavrik::client {
namespace {

using app::controllers::ServerRestartNotice;
using net::protocol::ServerRestartResponse;
using net::socket::GameService;

class NoticesServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { GameService::ResetInstance(); }
  void TearDown() override { GameService::ResetInstance(); }

  // Delivers one restart notice through the current game service.
  static void DeliverRestart() {
    auto& service = GameService::Instance();
    service.OnServiceConnected();
    service.OnResponseReceived(std::make_shared<ServerRestartResponse>());
  }
};

TEST_F(NoticesServiceTest, UnregisteringReachesTheServiceItRegisteredWith) {
  struct Case {
    const char* name;
    bool resetBetween;   // the game service is reset after the notice registered
    bool byDestruction;  // the source goes instead of unregistering
  };
  for (const Case& c : {Case{"same service", false, false}, Case{"same service, source goes", false, true},
                        Case{"after a reset", true, false}, Case{"after a reset, source goes", true, true}}) {
    SCOPED_TRACE(c.name);
    GameService::ResetInstance();
    int notices = 0;
    auto source = std::make_unique<GameServiceNotices>();
    const auto id = source->RegisterServerRestart([&](const ServerRestartNotice&) { ++notices; }, -1);
    int others = 0;
    if (c.resetBetween) {
      GameService::ResetInstance();
      // The new service's first key equals the one the source holds for the old service.
      GameService::Instance().RegisterForResponse<ServerRestartResponse>(
          [&](const std::shared_ptr<ServerRestartResponse>&) { ++others; });
    }
    if (c.byDestruction) {
      source.reset();
    } else {
      source->Unregister(id);
      EXPECT_EQ(source->RegisteredCount(), 0U);
    }
    DeliverRestart();
    EXPECT_EQ(notices, 0) << "the listener is gone";
    EXPECT_EQ(others, c.resetBetween ? 1 : 0) << "the new service keeps its own listener";
  }
}

}  // namespace
}  // namespace kavrik::client
