// The lobby's links to the free spin, daily bonus and welcome challenge controllers: found once
// where the lobby is built, a missing one named there, and every step of a present one taken.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/meta/lobby_fixture.h"

namespace kavrik::meta::testing {
namespace {

// The sign-in's contracts only: no lobby link.
class PlainFreeSpin final : public login::IFreeSpinController {
 public:
  void SetFreeSpinInfo(const std::shared_ptr<const net::rest::FreeSpinInfo>&) override {}
};
class PlainDailyBonus final : public login::IDailyBonusController {
 public:
  void SetDailyBonusInfo(const std::shared_ptr<const net::rest::DailyBonusInfo>&) override {}
};

// A free spin controller with its link, recording what the lobby asks of it.
class LinkedFreeSpin final : public login::IFreeSpinController, public IFreeSpinLobbyLink {
 public:
  void SetFreeSpinInfo(const std::shared_ptr<const net::rest::FreeSpinInfo>&) override {}
  // Records whether the weak pointer still led to a living lobby at the moment of the call. The
  // pointer itself is not kept, so this fake never holds on to the lobby.
  void SetLobbyController(std::weak_ptr<login::ILobbyController> lobby) override {
    calls.push_back(lobby.expired() ? "SetLobbyController(none)" : "SetLobbyController");
  }
  // std::to_string turns a bool into 0 or 1, so UpdateState(true, false) is recorded as
  // "UpdateState(1,0)".
  void UpdateState(bool lobbyTrigger, bool openInQueue) override {
    calls.push_back("UpdateState(" + std::to_string(lobbyTrigger) + "," + std::to_string(openInQueue) + ")");
  }
  void OnPressedFreeSpinButtonOnLobby(bool openInQueue) override {
    calls.push_back("OnPressed(" + std::to_string(openInQueue) + ")");
  }
  void SetReadyToOpen() override { calls.push_back("SetReadyToOpen"); }

  // Kept in call order and compared whole, so a repeated, extra or misplaced call fails a test as
  // surely as a lacking one.
  std::vector<std::string> calls;
};

constexpr const char* kNoFreeSpinLink =
    "[LobbyLinks]:: the free spin controller has no lobby link; the lobby goes without its free spin steps.";
constexpr const char* kNoDailyBonusLink =
    "[LobbyLinks]:: the daily bonus controller has no lobby link; the lobby goes without its daily bonus "
    "steps.";

class LobbyLinksTest : public LobbyTest {};

TEST_F(LobbyLinksTest, EachControllerIsCheckedForItsLinkOnce) {
  const auto linked = std::make_shared<LinkedFreeSpin>();
  // `lines` holds just the free spin and daily bonus messages, in the order they are logged. The
  // welcome challenge line is the same in each case and is added in the loop.
  struct Case {
    const char* name;
    std::shared_ptr<login::IFreeSpinController> freeSpin;
    std::shared_ptr<login::IDailyBonusController> dailyBonus;
    bool freeSpinLinked;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"none given",
       nullptr,
       nullptr,
       false,
       {"[LobbyLinks]:: no free spin controller; the lobby goes without its free spin steps.",
        "[LobbyLinks]:: no daily bonus controller; the lobby goes without its daily bonus steps."}},
      {"given without links",
       std::make_shared<PlainFreeSpin>(),
       std::make_shared<PlainDailyBonus>(),
       false,
       {kNoFreeSpinLink, kNoDailyBonusLink}},
      {"a linked free spin",
       linked,
       nullptr,
       true,
       {"[LobbyLinks]:: no daily bonus controller; the lobby goes without its daily bonus steps."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first and third cases expect the same daily bonus line, so one left over from an earlier
    // case could pass for this one's.
    capture_->Clear();
    const LobbyLinks links = LobbyLinks::Of(c.freeSpin, c.dailyBonus, nullptr);
    EXPECT_EQ(links.freeSpin != nullptr, c.freeSpinLinked);
    if (c.freeSpinLinked) {
      // The link is a second base of LinkedFreeSpin, so the cast moves to that base before the
      // addresses are compared. Equality shows that the link is the given controller itself and
      // not a wrapper around it.
      EXPECT_EQ(links.freeSpin.get(), static_cast<IFreeSpinLobbyLink*>(linked.get()));
    }
    // No case supplies a linked daily bonus or any welcome challenge controller, so both stay null
    // throughout.
    EXPECT_EQ(links.dailyBonus, nullptr);
    EXPECT_EQ(links.welcomeEvent, nullptr);
    std::vector<std::string> wanted = c.lines;
    wanted.push_back(
        "[LobbyLinks]:: no welcome challenge controller; the lobby goes without its welcome challenge "
        "steps.");
    // Comparing whole vectors checks the order as well: free spin, then daily bonus, then welcome
    // challenge.
    EXPECT_EQ(LoggedAmong(wanted), wanted);
  }
}

TEST_F(LobbyLinksTest, AMissingLinkIsNamedWhenTheLobbyIsBuiltAndNotAgainPerStep) {
  // Both controllers are present but carry no link, which is the case logged with the "has no
  // lobby link" wording.
  lobby_ = LobbyController::Create(nullptr, nullptr, std::make_shared<PlainFreeSpin>(),
                                   std::make_shared<PlainDailyBonus>(), nullptr, nullptr);
  OpenLobby();
  // Pressed twice so that a message logged per step would raise the count above the one logged at
  // building.
  lobby_->OnFreeSpinButtonPressed();
  lobby_->OnFreeSpinButtonPressed();
  Pump();
  EXPECT_EQ(CountLogged(kNoFreeSpinLink), 1);
  EXPECT_EQ(CountLogged(kNoDailyBonusLink), 1);
}

TEST_F(LobbyLinksTest, APresentLinkTakesEveryStep) {
  const auto spin = std::make_shared<LinkedFreeSpin>();
  lobby_ = LobbyController::Create(nullptr, nullptr, spin, nullptr, nullptr, nullptr);
  // The call is recorded before the lobby is opened, so it belongs to Create. The entry lacks
  // "(none)", so a shared pointer already owned the lobby by then; a weak pointer taken inside the
  // constructor would have been expired.
  EXPECT_EQ(spin->calls, std::vector<std::string>{"SetLobbyController"});
  OpenLobby();
  lobby_->OnFreeSpinButtonPressed();
  // Looked at after both the opening and the press, this fixes the order of the calls but not
  // which of the two caused UpdateState.
  EXPECT_EQ(spin->calls,
            (std::vector<std::string>{"SetLobbyController", "UpdateState(1,0)", "OnPressed(0)"}));
  EXPECT_EQ(CountLogged(kNoFreeSpinLink), 0);
}

}  // namespace
}  // namespace kavrik::meta::testing
