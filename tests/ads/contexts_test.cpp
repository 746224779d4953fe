/*
 * Exercises the context and option objects against the headless SDK by performing writes and then
 * reading back the calls the SDK recorded, with their targets and arguments. It also checks the
 * text form of a track context and how finished web requests are sorted into connection and
 * protocol errors. The tests on AdsTest get a fresh call record from its SetUp. The two plain
 * tests use no SDK, and the one that steps the engine resets it itself.
 */
#include <memory>
#include <string>

#include "ads/contexts.h"
#include "ads/mirel_web_request_helper.h"
#include "ads_test_fixture.h"

namespace kavrik::ads {
namespace {

using platform::JavaValue;

class ContextsTest : public AdsTest {};

TEST_F(ContextsTest, UserContextForwardsEveryWrite) {
  TargetingContext user;
  user.SetPlayerId("p1");
  user.SetUserAuthInfo("", "p1", "token");
  user.AddTargetingParameter(TargetingParameter("k", "v"));
  user.RemoveTargetingParameter("k");
  user.RemoveTargetingParameters();
  const auto auth = Sdk().CallsOf("setUserAuthInfo");
  ASSERT_EQ(auth.size(), 1u);
  // For this call the native context is the target, whereas
  // addCustomTargetingParameterToUserContext receives it as argument 0.
  EXPECT_EQ(auth[0].target, user.Handle().NativeObject());
  // The empty first text must arrive as an empty string; it is neither dropped nor turned into
  // null.
  EXPECT_EQ(auth[0].args, (platform::JavaArgs{std::string(""), std::string("p1"), std::string("token")}));
  const auto added = Sdk().CallsOf("addCustomTargetingParameterToUserContext");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(ObjectAt(added[0], 0), user.Handle().NativeObject());
  EXPECT_EQ(Sdk().CallsOf("setPlayerId").at(0).args[0], JavaValue(std::string("p1")));
  EXPECT_EQ(Sdk().CallsOf("removeCustomTargetingParameter").size(), 1u);
  EXPECT_EQ(Sdk().CallsOf("removeAllCustomTargetingParameters").size(), 1u);
}

TEST_F(ContextsTest, VexpAttributesAndOptions) {
  VexpContext vexp;
  vexp.AddAttribute("name", "VADE_DEMO");
  EXPECT_TRUE(vexp.KeyExists("name"));
  vexp.RemoveAttribute("name");
  EXPECT_FALSE(vexp.KeyExists("name"));

  AdClientConfigOptions options;
  options.SetAdaptiveBannerRotateEnabled(true);
  options.SetContinueLoadingI12Enabled(true);
  options.SetAutomatedInAppPurchaseTrackingEnabled(true);  // nothing to send on this platform
  EXPECT_EQ(Sdk().CallsOf("setAdaptiveRotateEnabled").at(0).args[0], JavaValue(true));
  EXPECT_EQ(Sdk().CallsOf("setContinueLoadingEnabled").size(), 1u);
}

TEST_F(ContextsTest, VadeContextKeepsAUserContextAndBuildsItsNativeContextOnce) {
  VadeContext context(nullptr);
  ASSERT_NE(context.GetUserContext(), nullptr);
  const auto native = context.Handle().NativeObject();
  // Passing null must not leave the context without a user context, so a non-null one is still
  // expected afterwards.
  context.SetUserContext(nullptr);
  EXPECT_NE(context.GetUserContext(), nullptr);
  EXPECT_EQ(context.Handle().NativeObject(), native);
  // Constructor calls of different classes are recorded under the same "<init>" name, so they are
  // filtered by class. Two reads of Handle() with a SetUserContext between them must still add up
  // to one construction.
  std::size_t built = 0;
  for (const auto& call : Sdk().CallsOf("<init>")) built += call.className == "VadeContext" ? 1 : 0;
  EXPECT_EQ(built, 1u);
}

// An empty constructor text is stored as nullopt, and ToString() still prints its name and colon,
// so an empty counter gives "counter:" and "c" gives "counter:c".
TEST(TrackContextTest, PrintsEveryNameEmptyTextsAsNothing) {
  const TrackContext empty("", "", "", "", "", "", "", "");
  EXPECT_EQ(empty.ToString(), "counter: kingdom: phylum: class: family: genus: value: milestone:");
  EXPECT_EQ(empty.Counter, std::nullopt);
  const TrackContext full("c", "k", "p", "z", "f", "g", "1", "m");
  EXPECT_EQ(full.ToString(), "counter:c kingdom:k phylum:p class:z family:f genus:g value:1 milestone:m");
}

TEST(MirelWebRequestHelperTest, ClassifiesFinishedRequests) {
  EXPECT_FALSE(MirelWebRequestHelper::IsConnectionError(nullptr));
  EXPECT_FALSE(MirelWebRequestHelper::IsProtocolError(nullptr));
  platform::Engine::Instance().ResetForTests();
  // The scheme is not a web one, so the request fails without needing a server.
  auto request = std::make_shared<platform::HttpRequest>("notascheme://nowhere", "GET");
  // A request that has not been sent counts as no error, just like a null one.
  EXPECT_FALSE(MirelWebRequestHelper::IsConnectionError(request.get()));
  request->Send();
  // Progress comes from stepping the engine. The limit of 20 steps of 0.016 s, 0.32 s of engine
  // time, keeps a request that never ends from hanging the test; the assertion below then reports
  // it.
  for (int i = 0; i < 20 && !request->IsDone(); ++i) platform::Engine::Instance().Step(0.016);
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(MirelWebRequestHelper::IsConnectionError(request.get()));
  EXPECT_FALSE(MirelWebRequestHelper::IsProtocolError(request.get()));
  platform::Engine::Instance().ResetForTests();
}

}  // namespace
}  // namespace kavrik::ads
