// NetSettings built by its builder: the fixed defaults, and the artificial latency of the active
// check, which no builder carries into the settings it builds.
#include "net/foundation/net_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace kavrik::net {
namespace {

using namespace std::chrono_literals;

TEST(NetSettingsTest, ADefaultBuildHasTheRequestLimits) {
  const auto settings = NetSettings::Builder().Build();
  EXPECT_EQ(settings->DefaultTimeoutTimeSpan(), 15s);
  EXPECT_EQ(settings->MaxInternalErrorRetries(), 3);
  EXPECT_EQ(settings->MaxConcurrentRequests(), 10);
  EXPECT_EQ(settings->WebQueueWaitForInternetTimeoutTimeSpan(), 5s);
  EXPECT_EQ(settings->ActiveCheckArtificialLatency(), core::TimeSpan::zero());
}

TEST(NetSettingsTest, BuiltSettingsNeverCarryTheArtificialLatency) {
  NetSettings source;
  source.SetActiveCheckArtificialLatency(3s);
  source.SetMaxConcurrentRequests(4);
  NetSettings::Builder onTheBuilder;
  onTheBuilder.SetActiveCheckArtificialLatency(250ms);
  onTheBuilder.SetMaxConcurrentRequests(2);

  const struct {
    std::string name;
    NetSettings::Builder builder;
    int maxConcurrentRequests;  // shows that the other properties do travel
  } cases[] = {
      {"set on the builder", onTheBuilder, 2},
      {"copied from settings", NetSettings::Builder(source), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto built = c.builder.Build();
    EXPECT_EQ(built->ActiveCheckArtificialLatency(), core::TimeSpan::zero());
    EXPECT_EQ(built->MaxConcurrentRequests(), c.maxConcurrentRequests);
  }
}

}  // namespace
}  // namespace kavrik::net
