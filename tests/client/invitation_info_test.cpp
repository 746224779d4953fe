// The invite popup's invitation info on the running client, from the loopback REST backend: a
// success without info is reported once and keeps the stored info, a failed answer changes
// nothing and logs nothing beyond the REST client's report, and a success with info replaces it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/controllers/controller_factory.h"
#include "app/controllers/popups/invite_popup_controller.h"
#include "tests/client/sign_in_fixture.h"

namespace kavrik::client {
namespace {

using app::controllers::ControllerFactory;
using app::controllers::InvitationPopupInfo;

constexpr const char* kNullInfo = "[InvitePopupController]::UpdateInfo: InvitationPopupInfo is null!";
// The REST client's report of a failed answer: the one line a failure adds.
constexpr const char* kFailed = "[RestService] Http Request failed with status: ";

class ClientInvitationInfo : public testing::ClientSignIn {
 protected:
  void SetUp() override {
    ClientSignIn::SetUp();
    // Each "invitation/info" request takes the next queued reply; the rest is the sign-in's.
    server_.SetHandler([this](const tests::RecordedRequest& request) {
      if (request.target.substr(0, request.target.find('?')) == "/invitation/info") {
        std::lock_guard lock(repliesMutex_);
        if (!replies_.empty()) {
          tests::TestReply reply = replies_.front();
          replies_.pop_front();
          return reply;
        }
      }
      return Answer(request);
    });
  }
  void Queue(tests::TestReply reply) {
    std::lock_guard lock(repliesMutex_);
    replies_.push_back(std::move(reply));
  }
  // How many lines from `from` on hold `text`.
  std::size_t CountFrom(std::size_t from, const std::string& text) const {
    const auto lines = Lines();
    return static_cast<std::size_t>(
        std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end(),
                      [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }

  std::mutex repliesMutex_;
  std::deque<tests::TestReply> replies_;
};

TEST_F(ClientInvitationInfo, OnlyASuccessWithInfoReplacesTheStoredInfo) {
  struct Case {
    const char* name;
    tests::TestReply reply;
    const char* answered;  // the line that shows the answer was handled
    int count;             // the stored info's count afterwards
  };
  const Case cases[] = {
      {"success without info", {200, "{}", {}, {}, false}, kNullInfo, 2},
      {"error body", {200, R"({"error":{"code":12,"message":"not now"}})", {}, {}, false}, kFailed, 2},
      {"HTTP 500", {500, R"({"message":"down"})", {}, {}, false}, kFailed, 2},
      {"success with info",
       {200,
        R"({"invitation_popup_info":{"show_invite_popup":false,"current_invited_count":4,)"
        R"("invitation_config":[{"invitationCount":5,"invitationReward":25000}]}})",
        {},
        {},
        false},
       nullptr,
       4},
  };
  // Without the sign-in no screen of the client asks for the info itself: every request is the test's.
  withLoginScreen_ = false;
  Start();
  const auto invite = ControllerFactory::Instance()->CreateInvitePopupController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InvitationPopupInfo before;
    before.current_invited_count = 2;
    invite->SetInvitationPopupInfoAndEnqueueForOpen(before);
    Queue(c.reply);
    const std::size_t mark = Lines().size();
    invite->SendRequestAndUpdateInfo();
    ASSERT_TRUE(StepUntil([&] {
      return c.answered != nullptr ? CountFrom(mark, c.answered) > 0
                                   : invite->GetInvitationPopUpInfo()->current_invited_count != 2;
    }));
    ASSERT_TRUE(invite->GetInvitationPopUpInfo().has_value());
    EXPECT_EQ(invite->GetInvitationPopUpInfo()->current_invited_count, c.count);
    EXPECT_EQ(CountFrom(mark, kNullInfo), c.answered == kNullInfo ? 1U : 0U);
    if (c.answered == kFailed) {
      EXPECT_EQ(CountFrom(mark, "[InvitePopupController]"), 0U) << "the popup adds nothing of its own";
      EXPECT_EQ(CountFrom(mark, kFailed), 1U);
    }
  }
  EXPECT_EQ(login::testing::CountPath(server_.Requests(), "invitation/info"), std::size(cases));
  const InvitationPopupInfo after = *invite->GetInvitationPopUpInfo();
  ASSERT_TRUE(after.invitation_config.has_value());
  EXPECT_EQ(after.invitation_config->front().invitationReward, 25000);
}

}  // namespace
}  // namespace kavrik::client
