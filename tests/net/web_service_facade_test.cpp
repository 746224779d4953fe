// The web-service facade without a service (a broken start-up order): every operation logs one
// Error naming itself and ends as a failure, never touching a missing service.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/rest/rest_requests.h"
#include "net/rest/web_service.h"
#include "tests/core/log_capture.h"

namespace kavrik::net::rest {
namespace {

// Runs the operations of the web-service facade while no service is set and checks that each is
// refused with one logged error. SetUp clears the shared WebService instance, and a table pairs
// each operation with a check of its outcome and the log line it must leave. The loop empties the
// captured log, runs the operation and counts the errors. Nothing is awaited, because the refusals
// must be complete when the calls return.
class WebServiceWithoutServiceTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    // WebService is one instance for the whole process, so a service set by an earlier test would
    // otherwise still be there.
    WebService::Instance().ResetForTests();
  }
  std::size_t Errors(const std::string& text) const {
    // The local copy makes begin() and end() come from the same container.
    const auto entries = capture_->Entries();
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const auto& entry) {
      return entry.level == core::logging::LogLevel::Error && entry.message.find(text) != std::string::npos;
    }));
  }
};

TEST_F(WebServiceWithoutServiceTest, EachOperationLogsOneErrorAndFails) {
  auto& web = WebService::Instance();
  struct Case {
    const char* name;
    std::function<bool()> failed;  // runs the operation; true when it ended as a failure
    const char* line;
  };
  // A typed failure is a real response object with error code -1, not a null pointer. The null
  // test comes first because the other two dereference the response.
  const auto typedFailure = [](const std::shared_ptr<AdsInfoWebResponse>& response) {
    return response != nullptr && !response->Success() && response->Error()->code == -1;
  };
  const Case cases[] = {
      {"boolean send",
       [&] {
         std::optional<bool> result;
         web.SendRequest(std::make_shared<InvitationAcceptWebRequest>(), [&](bool ok) { result = ok; });
         // An empty optional doesn't equal false, so this also fails if the callback was never
         // called.
         return result == false;
       },
       "[WebService]::SendRequest refused: no web service was set, "
       "kavrik::net::rest::InvitationAcceptWebRequest is "
       "dropped"},
      {"boolean send without a callback",
       [&] {
         web.SendRequest(std::make_shared<InvitationAcceptWebRequest>(), nullptr);
         // With no callback there is no outcome to inspect. The call must merely return, and the
         // log counts below do the checking.
         return true;
       },
       "[WebService]::SendRequest refused: no web service was set"},
      {"typed task",
       [&] {
         auto task = web.SendRequest<AdsInfoWebResponse>(std::make_shared<AdsInfoWebRequest>());
         // The task itself must succeed: the failure travels in its response, not as a faulted
         // task.
         return task.IsCompletedSuccessfully() && typedFailure(task.Result());
       },
       "[WebService]::SendRequest refused: no web service was set, kavrik::net::rest::AdsInfoWebRequest is "
       "dropped"},
      {"typed callback",
       [&] {
         std::shared_ptr<AdsInfoWebResponse> received;
         web.SendRequest<AdsInfoWebResponse>(
             std::make_shared<AdsInfoWebRequest>(),
             [&](std::shared_ptr<AdsInfoWebResponse> r) { received = std::move(r); });
         // If the callback never ran, received is still null and the check fails.
         return typedFailure(received);
       },
       "[WebService]::SendRequest refused: no web service was set, kavrik::net::rest::AdsInfoWebRequest is "
       "dropped"},
      {"upload",
       [&] {
         auto task = web.UploadFile(std::make_shared<AwsUploadRequest>(
             "https://bucket.test/f", std::vector<std::uint8_t>{1}, "text/plain"));
         // For an upload the failure is a false result in a task that completed normally.
         return task.IsCompletedSuccessfully() && !task.Result();
       },
       "[WebService]::UploadFile refused: no web service was set, kavrik::net::rest::AwsUploadRequest is "
       "dropped"},
      {"web token",
       [&] {
         web.SetWebToken("TOKEN-NOT-KEPT");
         return true;
       },
       "[WebService]::SetWebToken refused: no web service was set, the web token is dropped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, errors from earlier cases would add to the counts below.
    capture_->Clear();
    EXPECT_TRUE(c.failed());
    // The first count allows a single facade error in total, and the second requires it to be the
    // expected line. Together they rule out an extra message as well as a wrong one.
    EXPECT_EQ(Errors("[WebService]::"), 1U);
    EXPECT_EQ(Errors(c.line), 1U);
  }
}

}  // namespace
}  // namespace kavrik::net::rest
