// The build's debug-tools switch, read from the packaged "BuildSettings" resource: off unless the
// resource turns it on with a boolean.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/reporting/build_settings.h"
#include "platform/assets/resources.h"

namespace kavrik::app::reporting {
namespace {

TEST(BuildSettingsTest, TheDebugToolsAreOnOnlyWhenTheResourceSaysTrue) {
  struct Case {
    const char* name;
    std::optional<std::string> resource;
    bool debugTools;
  };
  const Case cases[] = {
      {"no resource", std::nullopt, false},
      {"not mentioned", R"({"CrashReporterApiKey":"k"})", false},
      {"true", R"({"DebugTools":true})", true},
      {"false", R"({"DebugTools":false})", false},
      {"a text is not a switch", R"({"DebugTools":"true"})", false},
      {"not an object", "[true]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Resources::Instance().ResetForTests();
    if (c.resource)
      platform::Resources::Instance().RegisterText(std::string(BuildSettings::ResourceName), *c.resource);
    EXPECT_EQ(BuildSettings::Current().DebugTools(), c.debugTools);
  }
  platform::Resources::Instance().ResetForTests();
}

}  // namespace
}  // namespace kavrik::app::reporting
