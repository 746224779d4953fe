/*
 * Drives the layer between the C++ ads code and the Java SDK against the headless SDK, which
 * records each call with its arguments. Handles wrap Java objects and carry their hash code, and
 * callbacks later use that hash to find the owner through a weak map. The tests therefore check
 * both directions: what reaches the SDK and in which argument order, and how a hash in text leads
 * back to an object. Much of the checking is by absence, so the recorded calls are cleared after
 * the setup wherever an empty or exact list is expected.
 */
#include <memory>
#include <string>

#include "ads/contexts.h"
#include "ads/native/native_handle.h"
#include "ads/native/native_interface.h"
#include "ads/native/weak_reference_map.h"
#include "ads_test_fixture.h"
#include "platform/engine/scene_object.h"

namespace kavrik::ads {
namespace {

using platform::JavaObject;
using platform::JavaValue;

class NativeInterfaceTest : public AdsTest {};

// Equals() compares hash codes, so two objects that share -77 match. The == operator compares the
// wrapped object itself and tells them apart.
TEST_F(NativeInterfaceTest, HandlesMatchByHashButCompareByReference) {
  const auto object = std::make_shared<JavaObject>("BannerView", -77);
  const auto twin = std::make_shared<JavaObject>("BannerView", -77);
  const NativeHandle a(object);
  const NativeHandle b(object);
  const NativeHandle c(twin);
  EXPECT_EQ(a.GetHashCode(), -77);
  EXPECT_TRUE(a.Equals(c));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(NativeHandle() == NativeHandle::Zero);
  // One call for each of the three handles built on an object. The comparisons and GetHashCode()
  // add none, so the hash is read once and kept.
  EXPECT_EQ(Sdk().CallsOf("hashCode").size(), 3u);
}

TEST_F(NativeInterfaceTest, LookupHandlesFromCallbackText) {
  // The whole text must be a decimal number that fits 32 signed bits. 2147483647 is the largest
  // accepted and one more is refused, as are a trailing letter, a leading space and an empty text.
  const struct {
    const char* text;
    std::optional<std::int32_t> hash;
  } cases[] = {{"1234", 1234},
               {"-2147483648", INT32_MIN},
               {"2147483647", INT32_MAX},
               {"2147483648", std::nullopt},
               {"12a", std::nullopt},
               {"", std::nullopt},
               {" 12", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto handle = NativeHandle::CreateWithNativeMessage(c.text);
    ASSERT_EQ(handle.has_value(), c.hash.has_value());
    if (handle) {
      EXPECT_EQ(handle->GetHashCode(), *c.hash);
      // Such a handle knows only the hash. That is enough for a map lookup, but there is no object
      // behind it to call.
      EXPECT_EQ(handle->NativeObject(), nullptr);
    }
  }
}

struct Owner {
  int id = 0;
};

TEST_F(NativeInterfaceTest, WeakReferenceMapFindsLiveOwnersOnly) {
  WeakReferenceMap<Owner> map;
  // The next two objects receive these codes in order, so the callback texts "-5" and "9" can be
  // written out below.
  Sdk().SetNextHashCodes({-5, 9});
  const NativeHandle negative(Sdk().NewObject("com.varlo.vade.mirel.UserContext", {}));
  const NativeHandle positive(Sdk().NewObject("com.varlo.vade.mirel.UserContext", {}));
  auto kept = std::make_shared<Owner>(Owner{1});
  auto dropped = std::make_shared<Owner>(Owner{2});
  map.Add(negative, kept);
  map.Add(positive, dropped);
  map.Add(NativeHandle::Zero, kept);  // nothing to register
  // The map does not share ownership, so this ends the owner's life although its entry is still
  // registered.
  dropped.reset();

  EXPECT_EQ(map.Get(*NativeHandle::CreateWithNativeMessage("-5")), kept);
  EXPECT_EQ(map.Get(*NativeHandle::CreateWithNativeMessage("9")), nullptr);
  // ContainsKey() looks at the entry alone, while Get() also needs a living owner. Code that wants
  // the object has to check the result of Get().
  EXPECT_TRUE(map.ContainsKey(positive));  // the dead entry stays
  EXPECT_FALSE(map.ContainsKey(NativeHandle::Zero));
  map.Remove(negative);
  EXPECT_EQ(map.Get(negative), nullptr);
}

// First come a zero handle or missing value with the helper bound, then a valid handle with the
// helper unbound. In both cases the calls return an empty result and nothing reaches the SDK.
TEST_F(NativeInterfaceTest, GuardsSkipTheCall) {
  NativeInterface::ShowBannerAd(NativeHandle::Zero, 1, 2, 3, 4);
  NativeInterface::PrecacheRewardedAd(NativeHandle::Zero);
  EXPECT_FALSE(NativeInterface::KeyExistsVexpContext(NativeHandle::Zero, "name"));
  EXPECT_EQ(NativeInterface::CreateBannerAd(std::nullopt, -1, -1).NativeObject(), nullptr);
  NativeInterface::SetEnvironment(std::nullopt);
  NativeInterface::ValidateCredit(std::nullopt);
  EXPECT_TRUE(Sdk().Calls().empty());

  NativeInterface::ResetForTests();  // helper unbound
  const NativeHandle ad(Sdk().NewObject("com.varlo.vade.mirel.UserContext", {}));
  // Creating the object and reading its hash are recorded as well, so they are dropped before the
  // empty list is expected.
  Sdk().ClearCalls();
  NativeInterface::PrecacheInterstitialAd(ad);
  EXPECT_FALSE(NativeInterface::StartedAdsRunner());
  EXPECT_EQ(NativeInterface::Version(), std::nullopt);
  EXPECT_EQ(NativeInterface::CreateInterstitialAd("slot").NativeObject(), nullptr);
  EXPECT_TRUE(Sdk().Calls().empty());
}

TEST_F(NativeInterfaceTest, HelperCallsPassArgumentsInTheSdkOrder) {
  const NativeHandle banner = NativeInterface::CreateBannerAd("top", 320, -1);
  const NativeHandle rewarded = NativeInterface::CreateRewardedAd("reward");
  ASSERT_NE(banner.NativeObject(), nullptr);
  const auto activity = Sdk().CurrentActivity();
  Sdk().ClearCalls();

  NativeInterface::ShowBannerAd(banner, 1, 2, 3, 4);
  NativeInterface::ShowRewardedAd(rewarded, "shop");
  NativeInterface::ShowRewardedAd(rewarded);

  const auto calls = Sdk().Calls();
  ASSERT_EQ(calls.size(), 3u);
  // The argument order differs by ad type: a banner call takes the activity first and then the ad,
  // a rewarded call the ad first. Swapping them would still compile, as both are Java objects.
  EXPECT_EQ(ObjectAt(calls[0], 0), activity);
  EXPECT_EQ(ObjectAt(calls[0], 1), banner.NativeObject());
  // Two objects come before the four numbers, so the last number, 4, is at index 5.
  EXPECT_EQ(calls[0].args[5], JavaValue(std::int32_t{4}));
  EXPECT_EQ(ObjectAt(calls[1], 0), rewarded.NativeObject());
  EXPECT_EQ(ObjectAt(calls[1], 1), activity);
  EXPECT_EQ(calls[1].args[2], JavaValue(std::string("shop")));
  // Without a surface name the SDK receives a Java null and not an empty string.
  EXPECT_EQ(calls[2].args[2], JavaValue(nullptr));
}

// With no activity the request ends before the SDK is asked, and the caller gets a handle without
// an object.
TEST_F(NativeInterfaceTest, RewardedAdNeedsAnActivity) {
  Sdk().SetActivityAvailable(false);
  EXPECT_EQ(NativeInterface::CreateRewardedAd("reward").NativeObject(), nullptr);
  EXPECT_TRUE(Sdk().CallsOf("createRewardedAd").empty());
}

TEST_F(NativeInterfaceTest, StartPassesEightArgumentsAndAlwaysAsksForTheAuthorization) {
  const VadeContext context;
  const AdClientConfigOptions options;
  // With no app id there is no start, but the authorization is fetched all the same.
  NativeInterface::StartAdsRunner(context, std::nullopt, 7, options, "2.0");
  EXPECT_EQ(Sdk().CallsOf("getSharedInstance").size(), 1u);
  EXPECT_TRUE(Sdk().CallsOf("start").empty());

  NativeInterface::StartAdsRunner(context, "app", 7, options, std::nullopt);
  const auto starts = Sdk().CallsOf("start");
  ASSERT_EQ(starts.size(), 1u);
  const auto& args = starts[0].args;
  EXPECT_EQ(ObjectAt(starts[0], 0), Sdk().CurrentActivity());
  EXPECT_EQ(ObjectAt(starts[0], 1), context.Handle().NativeObject());
  EXPECT_EQ(ObjectAt(starts[0], 2)->ClassName(), "VapAnonymousAuthorization");
  EXPECT_EQ(args[3], JavaValue(std::string("app")));
  EXPECT_EQ(args[4], JavaValue(std::int32_t{7}));
  EXPECT_EQ(ObjectAt(starts[0], 5), options.Handle().NativeObject());
  // Only the kind of this argument is checked, not its value.
  EXPECT_TRUE(std::holds_alternative<std::string>(args[6]));
  // The optional last text was left out and goes across as null, so the call keeps its eight
  // arguments.
  EXPECT_EQ(args[7], JavaValue(nullptr));
}

// The two parts are treated differently: a missing user context is replaced by a new one, while a
// missing vexp context is passed on as null.
TEST_F(NativeInterfaceTest, VadeContextPassesNullForAMissingVexpContext) {
  const auto user = std::make_shared<UserContext>();
  const VadeContext withoutVexp(user, nullptr);
  const auto vexp = std::make_shared<VexpContext>();
  const VadeContext withVexp(nullptr, vexp);
  // Constructions of every class are recorded under this name, the user and vexp contexts
  // included, so the list is filtered by class below.
  const auto constructions = Sdk().CallsOf("<init>");
  std::vector<platform::HeadlessAdsSdk::Call> vade;
  for (const auto& call : constructions) {
    if (call.className == "VadeContext") vade.push_back(call);
  }
  ASSERT_EQ(vade.size(), 2u);
  EXPECT_EQ(ObjectAt(vade[0], 0), user->Handle().NativeObject());
  EXPECT_EQ(vade[0].args[1], JavaValue(nullptr));
  EXPECT_EQ(vade[0].args[2], JavaValue(nullptr));
  EXPECT_EQ(ObjectAt(vade[1], 0), withVexp.GetUserContext()->Handle().NativeObject());
  EXPECT_NE(withVexp.GetUserContext(), nullptr);
  EXPECT_EQ(ObjectAt(vade[1], 2), vexp->Handle().NativeObject());
}

TEST_F(NativeInterfaceTest, ImpressionDetailsAreParsedFromTheSdkText) {
  // No result has been set for the banner's method, which stands for the SDK having no details to
  // give.
  EXPECT_EQ(NativeInterface::GetLastBannerImpressionDetails(), std::nullopt);
  Sdk().SetStaticResult("getLastFullScreenImpressionDetails", std::string(R"({"impressionId":"x1"})"));
  const auto details = NativeInterface::GetLastFullScreenImpressionDetails();
  ASSERT_TRUE(details);
  EXPECT_EQ(details->impressionId, "x1");
}

TEST_F(NativeInterfaceTest, OneReceiverObjectAtMost) {
  NativeInterface::CreateNativeMessageReceiver();
  NativeInterface::CreateNativeMessageReceiver();
  std::size_t receivers = 0;
  // Counts the objects by hand, since Find() returns a single object and would not reveal a second
  // one.
  for (auto* object : platform::Engine::Instance().RootObjects()) {
    if (object->Name() == "VarloMobileAdsObject") ++receivers;
  }
  EXPECT_EQ(receivers, 1u);
  auto* receiver = platform::Engine::Instance().Find("VarloMobileAdsObject");
  ASSERT_NE(receiver, nullptr);
  // Callbacks are addressed to this object by name, so it has to outlive a change of scene.
  EXPECT_TRUE(receiver->SurvivesSceneChange());
}

}  // namespace
}  // namespace kavrik::ads
