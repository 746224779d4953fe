// The experiment-service adapters of user acquisition: the partner toggle over a loopback
// experiment service, and the readers of conversion-value and configuration answers.
#include <gtest/gtest.h>

#include "kit/metrics/acquisition/vexp_adapters.h"
#include "tests/kit/kit_web_test.h"

namespace kavrik::kit::acquisition {
namespace {

using vexp::AssignmentsResult;
using vexp::VexpAssignmentResult;
using Status = SKAdConversionValueAdapterBase::ConversionRequestResult;

// Each test puts a canned answer in reply_, calls Ask, and then checks the result and, where it
// matters, the request that LastRequest hands back. The second half of the tests needs no
// connection: Answer builds an experiment-service result in memory, and the static readers of
// SKAdConversionValueAdapter turn it into a status, a value or a configuration.
class MMPToggleConfigAdapterTest : public kit::testing::KitWebTest {
 protected:
  // Builds a new service and adapter for every call, so two cases in one test share nothing but
  // client_. The answer has to be in reply_ before the call.
  MMPToggleConfigResult Ask() {
    MMPToggleConfigAdapter adapter(std::make_shared<vexp::VexpService>(client_),
                                   vexp::VexpEnvironment::Production);
    // The adapter is a local, so the result has to be complete before Ask returns; Run turns the
    // task into a plain value here.
    return Run(adapter.GetMMPToggleConfigAsync());
  }
};

TEST_F(MMPToggleConfigAdapterTest, AsksForTheToggleExperimentAndPassesItsVariablesOn) {
  reply_.SetBody(
      R"({"assignments":{"all_games_mmp_config":{"variant":"A","variables":{"appsflyer_enabled":"False"}}}})");
  const MMPToggleConfigResult result = Ask();
  ASSERT_TRUE(result.IsSuccessful()) << result.ToString();
  // Just the variables come through, not the variant name, and "False" keeps its capital letter as
  // text. Reading it as a switch is left to the strategy.
  EXPECT_EQ(result.Response(), (MMPToggleConfig{{"appsflyer_enabled", "False"}}));
  const auto request = LastRequest();
  // The body is searched as raw text, so these checks also pin JSON without spaces after the
  // colons.
  EXPECT_NE(request.body.find(R"("experiments":["all_games_mmp_config"])"), std::string::npos)
      << request.body;
  EXPECT_NE(request.body.find(R"("environment":"Production")"), std::string::npos);
  EXPECT_NE(request.body.find(R"("include_gamewide_experiments":false)"), std::string::npos);
  // The key itself must be missing from the body, not merely carry an empty value.
  EXPECT_EQ(request.body.find("user_id"), std::string::npos);
}

TEST_F(MMPToggleConfigAdapterTest, FailuresBecomeFailedResultsWithTheirMessage) {
  // The first three rows are HTTP successes that still give no usable toggle: another experiment,
  // an empty variable map, and an error in place of the assignment. The last row is a failed
  // request.
  const struct {
    int status;
    const char* body;
    const char* message;
  } cases[] = {
      {200, R"({"assignments":{"other":{"variant":"A","variables":{"k":"v"}}}})",
       "ParseMMPToggleConfigResultFromVexpResults missing experiment"},
      {200, R"({"assignments":{"all_games_mmp_config":{"variant":"A","variables":{}}}})",
       "ParseMMPToggleConfigResultFromVexpResults no values returned"},
      {200, R"({"assignments":{"all_games_mmp_config":{"error":{"code":"NOT_FOUND","message":"gone"}}}})",
       "ParseMMPToggleConfigResultFromVexpResults assignmentResult is null or assignmentResult is not "
       "successful"},
      {500, "oops", "ParseMMPToggleConfigResultFromVexpResults "},
  };
  for (const auto& c : cases) {
    // The whole reply is replaced, so a status such as 500 cannot linger from one case to the
    // next.
    reply_ = {c.status, c.body, {}, std::chrono::milliseconds(0), false};
    const MMPToggleConfigResult result = Ask();
    EXPECT_FALSE(result.IsSuccessful()) << c.body;
    // Stops the test before the lines below go through a null pointer.
    ASSERT_NE(result.ErrorInfo(), nullptr);
    // Searching backwards from position 0 is a starts-with test: it gives 0 for a match and npos
    // otherwise. The tail of the message stays unpinned, which the HTTP 500 row needs because its
    // expected text ends right after the function name.
    EXPECT_EQ(result.ErrorInfo()->Message().rfind(c.message, 0), 0u) << result.ErrorInfo()->Message();
  }
  EXPECT_EQ(MMPToggleConfigAdapter::ParseMMPToggleConfigResultFromVexpResults(nullptr).ErrorInfo()->Message(),
            "ParseMMPToggleConfigResultFromVexpResults received null response");
}

// Wraps the variables in a successful answer holding one experiment with variant "A". The readers
// take a pointer, so callers keep the returned value in a named local while they read it.
AssignmentsResult Answer(const std::string& experiment, vexp::VexpVariables variables) {
  vexp::VexpAssignments assignments;
  assignments.emplace(experiment, VexpAssignmentResult::Success(experiment, "A", std::move(variables)));
  return AssignmentsResult::Success(std::move(assignments));
}

TEST(SKAdConversionValueAdapterTest, ConversionValueAnswers) {
  // A value of -1 goes with every status but Success. Codes are matched with their case:
  // "INTERNAL_ERROR" gives InternalError, while "internal_error" falls through to OtherError, as
  // an empty map does.
  const struct {
    vexp::VexpVariables variables;
    Status status;
    std::int32_t value;
  } cases[] = {{{{"conversion_value", "12"}}, Status::Success, 12},
               {{{"conversion_value", "abc"}}, Status::NotAvailable, -1},
               {{{"code", "INTERNAL_ERROR"}}, Status::InternalError, -1},
               {{{"code", "CONDITION_EVALUATION_ERROR_FROM_SEGMENTS_SERVICE"}}, Status::ServiceError, -1},
               {{{"code", "internal_error"}}, Status::OtherError, -1},
               {{}, Status::OtherError, -1}};
  for (const auto& c : cases) {
    const auto answer = Answer("all_games_ios_cv_poll", c.variables);
    const auto result = SKAdConversionValueAdapter::VexpResultToConversionValue(&answer);
    EXPECT_EQ(result.Status, c.status);
    EXPECT_EQ(result.ConversionValue, c.value);
  }
  // A valid conversion value under another experiment's name is not picked up; it ends in
  // OtherError, the same as a null answer.
  const auto missing = Answer("other", {{"conversion_value", "1"}});
  EXPECT_EQ(SKAdConversionValueAdapter::VexpResultToConversionValue(&missing).Status, Status::OtherError);
  EXPECT_EQ(SKAdConversionValueAdapter::VexpResultToConversionValue(nullptr).Status, Status::OtherError);
}

TEST(SKAdConversionValueAdapterTest, ConfigurationAnswers) {
  const auto full =
      Answer("all_games_ios_cv_initialize", {{"max_cv_update_time_sec", "86400"}, {"use_varlo_cv", "true"}});
  const auto configuration = SKAdConversionValueAdapter::VexpResultToConfiguration(&full);
  ASSERT_TRUE(configuration.has_value());
  // The text "86400" is read as seconds, and 86400 / 3600 = 24 hours.
  EXPECT_EQ(configuration->MaxCvUpdateTimeSec, std::chrono::hours(24));
  EXPECT_TRUE(configuration->UseVarloCv);
  // Variables the answer leaves out read as zero and do not spoil the configuration.
  EXPECT_EQ(configuration->CvPollIntervalSec, core::TimeSpan(0));
  EXPECT_EQ(configuration->ReservedErrorValue, 0);
  // The first three maps each hold one value that does not parse as its type: "yes" as a boolean,
  // "1.5" as a whole number, "soon" as seconds. The fourth is empty. None of them gives a partly
  // filled configuration.
  for (const vexp::VexpVariables& bad :
       {vexp::VexpVariables{{"use_varlo_cv", "yes"}}, vexp::VexpVariables{{"reserved_error_value", "1.5"}},
        vexp::VexpVariables{{"cv_poll_interval_sec", "soon"}}, vexp::VexpVariables{}}) {
    const auto answer = Answer("all_games_ios_cv_initialize", bad);
    EXPECT_FALSE(SKAdConversionValueAdapter::VexpResultToConfiguration(&answer).has_value());
  }
}

TEST(SKAdConversionValueAdapterTest, ErrorTextsAreCutAndVersionsRead) {
  // The limit is 60 characters: 100 are cut to 60, while 20 stay as they are.
  EXPECT_EQ(SKAdConversionValueAdapter::CutErrorText(std::string(100, 'x')).size(), 60u);
  EXPECT_EQ(SKAdConversionValueAdapter::CutErrorText(std::string(20, 'x')).size(), 20u);
  EXPECT_EQ(SKAdConversionValueAdapter::GetIOSVersion(std::string("iOS 16.4"))->Major(), 16);
  EXPECT_FALSE(SKAdConversionValueAdapter::GetIOSVersion(std::string("Android 13")).has_value());
  // The text after "iOS " has to be a version to its end, so a trailing word refuses the whole
  // string instead of giving 16.
  EXPECT_FALSE(SKAdConversionValueAdapter::GetIOSVersion(std::string("iOS 16 beta")).has_value());
  EXPECT_FALSE(SKAdConversionValueAdapter::GetIOSVersion(std::nullopt).has_value());
}

}  // namespace
}  // namespace kavrik::kit::acquisition
