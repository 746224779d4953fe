// The game's sign-in chain on 127.0.0.1: the web login's request and answer, the socket and the
// game server's Authenticate, the 30-second deadline, the failures the player sees and the retry
// after a refusal.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/util/crypto_util.h"
#include "tests/login/login_chain_fixture.h"

namespace kavrik::login {
namespace {

using testing::kGameToken;
using testing::LoginAnswer;
using Progress = LoginCommand::LoginProgress;

// Runs one sign-in at a time against a scripted web answer and a listening game server, then
// compares what the fixture recorded: progress values, outcomes, funnel calls, error notes and
// popups. A test starts the login, pumps until the awaited request or outcome is there, and only
// then answers or checks. The records add up within a test, so loops over several cases clear them
// first. This helper keeps just the text members of a posted body; a body that is no object gives
// an empty map, and a number sent as a number is left out, so a later at() fails the test.
std::map<std::string, std::string> TextMembers(const std::string& body) {
  std::map<std::string, std::string> members;
  const core::JsonValue value = core::Json::Deserialize(body);
  if (const auto* object = value.GetIf<core::JsonObject>()) {
    for (const auto& [key, member] : *object) {
      if (const auto* text = member.GetIf<std::string>()) members[key] = *text;
    }
  }
  return members;
}

class LoginCommandTest : public testing::LoginChainTest {
 protected:
  // Signs in up to the game server's Authenticate, which it answers with `answer`.
  void SignInAnswering(const std::shared_ptr<net::protocol::AuthenticateResponse>& answer) {
    StartLogin();
    // The answer goes out only after the request has arrived. A failed ASSERT leaves this helper
    // alone and not the calling test, which is why the tests check the size of outcomes_ again
    // before they index it.
    ASSERT_TRUE(WaitForServerRequest<net::protocol::AuthenticateRequest>());
    ServerAnswers(answer);
    ASSERT_TRUE(PumpUntil([&] { return !outcomes_.empty(); }));
  }
};

TEST_F(LoginCommandTest, AFreshSignInLogsInToTheWebThenAuthenticatesWithTheIssuedToken) {
  SignInAnswering(Authenticated(0, false, true));

  // Must hold before front() below, which is undefined on an empty list.
  ASSERT_EQ(WebLogins(), 1U);
  const auto body = TextMembers(http_.Requests().front().body);
  EXPECT_EQ(http_.Requests().front().method, "POST");
  EXPECT_EQ(body.at("auth_type"), "Anonymous");
  EXPECT_EQ(body.at("identifier"), testing::kDeviceId);
  // The hash covers the device id directly followed by the salt, with no separator. SHA-256 gives
  // 32 bytes, two hex digits each, hence the 64 characters checked next.
  EXPECT_EQ(body.at("hash"),
            core::CryptoUtil::ToHex(core::CryptoUtil::ComputeSHA256Hash(
                core::CryptoUtil::AsBytes(std::string(testing::kDeviceId) + testing::kSalt))));
  EXPECT_EQ(body.at("hash").size(), 64U);
  EXPECT_EQ(body.at("player_id"), std::to_string(testing::kPlayerId));
  EXPECT_EQ(body.at("vis_token"), testing::kVisToken);
  EXPECT_EQ(body.at("onesignal_id"), "push-1");
  EXPECT_EQ(body.at("platform"), "android");

  const auto auth = ServerRequestsOf<net::protocol::AuthenticateRequest>();
  ASSERT_EQ(auth.size(), 1U);
  EXPECT_EQ(auth[0]->Token, kGameToken);
  // Comparing the whole list also fixes the order and rules out repeats. A web failure stops after
  // 50, and a cached token starts at 55, the socket step.
  EXPECT_EQ(progress_, (std::vector<int>{5, 50, 55, 60, 99}));
  ASSERT_EQ(outcomes_.size(), 1U);
  EXPECT_TRUE(outcomes_[0].success);
  EXPECT_TRUE(outcomes_[0].firstTime);
  EXPECT_TRUE(outcomes_[0].hasFreeSpin);
  EXPECT_EQ(store_->data.Vid, testing::kPlayerId);
  EXPECT_EQ(store_->data.Token, kGameToken);
  EXPECT_EQ(store_->data.Snid, net::rest::Snid::Anonymous);
  EXPECT_EQ(net::rest::WebService::Instance().Service()->WebToken(), "WEB-TOKEN-1");
  // A successful login leaves the game service paused; resuming it is left to whoever handles the
  // outcome.
  EXPECT_TRUE(net::socket::GameService::Instance().IsPaused());
  ASSERT_TRUE(LegalServiceProviderOnServer::Instance().GdprInfo().has_value());
  // The dash stands where a refused login has the name of its error code.
  EXPECT_EQ(funnel_->calls, (std::vector<std::string>{"WebLogin", "GameServerLogin -"}));
  EXPECT_TRUE(notes_->notes.empty());
  EXPECT_EQ(PopupCount(), 0);

  // Every logger ran at Trace: no credential of the sign-in shows in any line.
  for (const std::string& line : capture_->Messages()) {
    for (const std::string& secret :
         {std::string(kGameToken), std::string(testing::kVisToken), body.at("hash"),
          std::string(testing::kSalt), std::string("WEB-TOKEN-1")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(LoginCommandTest, ACachedTokenForTheSamePlayerSkipsTheWebLogin) {
  // Reuse needs both a stored player equal to the one signing in and a token that is not blank.
  // The loop at the end breaks one of the two at a time.
  store_->data.Vid = testing::kPlayerId;
  store_->data.Token = "CACHED-TOKEN-1";
  // With no web answer to supply the game server's address, the stored list has to hold the test
  // server's port.
  store_->data.GameServers = std::make_shared<const std::vector<net::rest::GameServer>>(
      std::vector<net::rest::GameServer>{{std::string("127.0.0.1"), game_.Port()}});
  SignInAnswering(Authenticated());
  EXPECT_EQ(WebLogins(), 0U);
  const auto messages = capture_->Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "[LoginCommand]::Execute Skipping web login"),
            messages.end());
  ASSERT_FALSE(progress_.empty());
  // 55 is the socket step, so neither of the web steps 5 and 50 was reported.
  EXPECT_EQ(progress_.front(), 55);
  EXPECT_EQ(ServerRequestsOf<net::protocol::AuthenticateRequest>().at(0)->Token, "CACHED-TOKEN-1");
  ASSERT_EQ(outcomes_.size(), 1U);
  EXPECT_TRUE(outcomes_[0].success);
  EXPECT_FALSE(outcomes_[0].hasFreeSpin);

  // Another player's token, or a blank one, is not reused.
  for (const auto& [vid, token] :
       std::vector<std::pair<std::int64_t, std::string>>{{9999, "T"}, {testing::kPlayerId, "  "}}) {
    // The decision is asked directly, without another login. The token of two spaces shows that a
    // check for an empty string would not be enough.
    store_->data.Vid = vid;
    store_->data.Token = token;
    EXPECT_FALSE(command_->ShouldSkipWebLogin()) << vid << " '" << token << "'";
  }
}

TEST_F(LoginCommandTest, WebFailuresShowTheirPopupAndEndTheLogin) {
  struct Case {
    const char* name;
    std::optional<int> code;  // none: the server drops the connection (no network, -1)
    const char* popup;
  };
  const Case cases[] = {{"dropped", std::nullopt, "login_failed_no_internet"},
                        {"backend error", 17, "login_failed_default"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, outcomes_[0] and the exact lists below would still hold the entries of the
    // case before.
    outcomes_.clear();
    progress_.clear();
    funnel_->calls.clear();
    notes_->notes.clear();
    // With a code the server replies at once with an answer carrying that code; without one there
    // is no answer and the last argument asks for the connection to be dropped.
    SetWebAnswer(c.code ? std::optional(LoginAnswer(game_.Port(), c.code)) : std::nullopt, {}, !c.code);
    StartLogin();
    ASSERT_TRUE(PumpUntil([&] { return !outcomes_.empty(); }));
    // Gives a second outcome, note or popup time to turn up before the exact counts are checked.
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(outcomes_[0].success);
    EXPECT_EQ(progress_, (std::vector<int>{5, 50}));
    EXPECT_EQ(LastPopupMessage(), c.popup);
    ASSERT_EQ(funnel_->calls.size(), 1U);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message open. Code 17 must give "ErrorCode: 17", the dropped connection
    // "ErrorCode: -1".
    EXPECT_EQ(funnel_->calls[0].rfind(
                  "WebLoginFail WebError => ErrorCode: " + std::to_string(c.code.value_or(-1)), 0),
              0U)
        << funnel_->calls[0];
    ASSERT_EQ(notes_->notes.size(), 1U);
    EXPECT_EQ(notes_->notes[0].rfind("WebServer Login Error: WebError", 0), 0U) << notes_->notes[0];
    EXPECT_TRUE(ServerRequestsOf<net::protocol::AuthenticateRequest>().empty());
  }
  EXPECT_EQ(outcomes_.size(), 1U);
}

TEST_F(LoginCommandTest, ARefusedAuthenticateIsRecordedByNameAndTheRetryLogsInToTheWebAgain) {
  struct Case {
    int code;
    const char* name;
  };
  // 4 has a name in the table, 42 has none and is written as its number. The order matters too:
  // the second case is the retry after the first one's refusal.
  const Case cases[] = {{4, "WaitingLegal"}, {42, "42"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes_.clear();
    funnel_->calls.clear();
    notes_->notes.clear();
    const std::size_t webBefore = WebLogins();
    // Both counters run on across the cases, so each case compares with its own starting value.
    // Waiting for a higher connection count makes sure that this login's connection is meant, not
    // the earlier one.
    const int connections = game_.Accepted();
    StartLogin();
    ASSERT_TRUE(PumpUntil([&] { return game_.Accepted() > connections; }));
    ASSERT_TRUE(WaitForServerRequest<net::protocol::AuthenticateRequest>());
    ServerAnswers(Authenticated(c.code, true, false));
    ASSERT_TRUE(PumpUntil([&] { return !outcomes_.empty(); }));
    // A refusal still hands on the answer's flags.
    EXPECT_FALSE(outcomes_[0].success);
    EXPECT_TRUE(outcomes_[0].reconnected);
    EXPECT_EQ(funnel_->calls.back(), std::string("GameServerLogin ") + c.name);
    EXPECT_EQ(notes_->notes, std::vector<std::string>{std::string("GameServer Login Error: ") + c.name});
    // The retry (the next case) must post "login" again rather than re-send the refused token.
    EXPECT_EQ(WebLogins(), webBefore + 1);
    // With the token gone, ShouldSkipWebLogin cannot choose the short way on the next attempt.
    EXPECT_FALSE(store_->data.Token.has_value());
    EXPECT_EQ(PopupCount(), 0);
    // Ends this case's connection, so that the next login has to open a new one and the wait on
    // Accepted() can succeed.
    net::socket::GameService::Instance().Disconnect();
    PumpFor(std::chrono::milliseconds(50));
  }
}

TEST_F(LoginCommandTest, TheDeadlineEndsAStalledLoginOnceAndALateWebAnswerStillUpdatesTheState) {
  // The web answer takes 400 real milliseconds while the login's deadline runs on the test's own
  // timers. After 30 ms of pumping the answer is still out when the clock jumps past the deadline.
  SetWebAnswer(LoginAnswer(game_.Port()), std::chrono::milliseconds(400));
  StartLogin();
  PumpFor(std::chrono::milliseconds(30));
  timers_->AdvanceBy(TimeoutConstants::LoginCommandTimeout);
  ASSERT_TRUE(PumpUntil([&] { return !outcomes_.empty(); }));
  EXPECT_FALSE(outcomes_[0].success);
  ASSERT_TRUE(PumpUntil([&] { return !LastPopupMessage().empty(); }));
  EXPECT_EQ(LastPopupMessage(), "login_failed_default");
  // LastStep names the step reached when the deadline struck. The progress value is back at 0
  // afterwards, so the name has to be taken before that reset.
  EXPECT_EQ(funnel_->calls,
            std::vector<std::string>{"WebLoginFail login_timeout | LastStep=ConnectingWebServer"});
  EXPECT_EQ(notes_->notes, std::vector<std::string>{"Login Timeout Error: ConnectingWebServer"});
  EXPECT_EQ(command_->LoginProgressValue(), 0);
  EXPECT_TRUE(command_->IsCompleted());

  // The owner lets the command go; the late answer is still taken in, without a second outcome,
  // popup or socket step.
  const int popups = PopupCount();
  command_.reset();
  // One write to the store marks the moment the late answer was taken in; the checks below would
  // be too early before it.
  ASSERT_TRUE(PumpUntil([&] { return store_->sets == 1; }));
  PumpFor(std::chrono::milliseconds(50));
  EXPECT_EQ(store_->data.Token, kGameToken);
  EXPECT_TRUE(LegalServiceProviderOnServer::Instance().GdprInfo().has_value());
  EXPECT_EQ(funnel_->calls.back(), "WebLogin");
  EXPECT_EQ(outcomes_.size(), 1U);
  EXPECT_EQ(PopupCount(), popups);
  EXPECT_EQ(game_.Accepted(), 0);
}

TEST_F(LoginCommandTest, TheDeadlineWhileTheSocketConnectsStartsNoGameServerLoginLater) {
  // A cached token goes straight to the socket; the deadline passes before the connection is made.
  store_->data.Vid = testing::kPlayerId;
  store_->data.Token = "CACHED-TOKEN-2";
  store_->data.GameServers = std::make_shared<const std::vector<net::rest::GameServer>>(
      std::vector<net::rest::GameServer>{{std::string("127.0.0.1"), game_.Port()}});
  StartLogin();
  // Nothing is pumped between the start and the jump, so the login is still at its socket step
  // when the deadline passes.
  timers_->AdvanceBy(TimeoutConstants::LoginCommandTimeout);
  ASSERT_TRUE(PumpUntil([&] { return !outcomes_.empty(); }, false));
  EXPECT_EQ(funnel_->calls.back(), "WebLoginFail login_timeout | LastStep=ConnectingSocket");
  EXPECT_EQ(progress_, (std::vector<int>{55}));
  // Time for a connection under way to complete; even then no Authenticate may follow.
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(ServerRequestsOf<net::protocol::AuthenticateRequest>().empty());
  EXPECT_EQ(outcomes_.size(), 1U);
}

TEST(LoginCommandNames, ProgressAndRefusalCodesOutsideTheirTablesAreWrittenAsNumbers) {
  EXPECT_EQ(LoginCommand::ProgressName(55), "ConnectingSocket");
  // 0 is the value a timed-out login falls back to; it has no name of its own.
  EXPECT_EQ(LoginCommand::ProgressName(0), "0");
  EXPECT_EQ(LoginCommand::AuthErrorName(6), "GdprDeletedUser");
  EXPECT_EQ(LoginCommand::AuthErrorName(42), "42");
}

}  // namespace
}  // namespace kavrik::login
