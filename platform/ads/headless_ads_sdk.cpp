/*
 * Simulates the Java side of the ads SDK in memory, so that calling code can run without a device.
 * A static or instance call is first recorded, then checked against a signature table, then
 * answered by a scripted result if one is set, and otherwise by a small built-in behaviour. Made
 * objects are held in objects_, which lets the attribute and availability records use their
 * addresses as keys. Callbacks travel the other way, as engine messages to the receiver object.
 */
#include "platform/ads/headless_ads_sdk.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/java/java_signature.h"

namespace kavrik::platform {
namespace {

using Method = JavaMethod;

// Static methods of the helper class, each with the kind letters of its arguments in order, such
// as "osii" for the four of createBannerView; an empty text means no arguments. A method the code
// starts to call needs its entry here.
constexpr Method kHelperMethods[] = {
    {"start", "ooosioss"},
    {"startStandInAdLoad", "o"},
    {"pause", "o"},
    {"resume", "o"},
    {"isStarted", ""},
    {"isPaused", ""},
    {"setEnvironment", "s"},
    {"setDefaultMediator", "s"},
    {"version", ""},
    {"getLastBannerImpressionDetails", "o"},
    {"getLastFullScreenImpressionDetails", "o"},
    {"createBannerView", "osii"},
    {"showBannerAd", "ooiiii"},
    {"hide", "o"},
    {"destroyBannerAd", "o"},
    {"createInterstitialAd", "os"},
    {"precacheInterstitialAd", "o"},
    {"isInterstitialAdAvailable", "o"},
    {"showInterstitialAd", "os"},
    {"destroyInterstitialAd", "o"},
    {"getOfferImageURL", "o"},
    {"createPrestitialAd", "os"},
    {"precachePrestitialAd", "o"},
    {"isPrestitialAdAvailable", "o"},
    {"showIfAvailable", "o"},
    {"destroyPrestitialAd", "o"},
    {"createRewardedAd", "os"},
    {"precacheRewardedAd", "o"},
    {"showRewardedAd", "oos"},
    {"destroyRewardedAd", "o"},
    {"isAvailable", "o"},
    {"didPrompt", "os"},
    {"didPromptAccept", "os"},
    {"didSurface", "os"},
    {"didSurfaceClick", "os"},
    {"didNotOfferAd", "o"},
    {"validateCredit", "os"},
    {"notifyCreditProcessed", "s"},
    {"addCustomTargetingParameterToUserContext", "oss"},
    {"getAnonymousVid", ""},
    {"getPlayerId", "o"},
    {"createCustomContentLoader", ""},
    {"loadCustomContent", "oos"},
    {"destroyCustomContentLoader", "o"},
    {"destroyCustomContent", "s"},
    {"trackDisplayedCustomContent", "s"},
    {"trackFailedToDisplayCustomContent", "ss"},
    {"trackAndHandleClickedCustomContent", "ss"},
    {"trackClickedCustomContent", "ss"},
    {"enableLog", "b"},
    {"enableMemoryLog", "b"},
    {"enableMemoryThreshold", "b"},
    {"setMemoryThresholdValue", "l"},
    {"setVadeAppLoadId", "l"},
};

// One table serves objects of every class: it holds no class names, so setPlayerId is matched in
// the same way whichever object it is called on.
constexpr Method kInstanceMethods[] = {
    {"hashCode", ""},
    {"setDevelopmentModeEnabled", "b"},
    {"setBannerHiddenLoadEnabled", "b"},
    {"setStandInAdLoadEnabled", "b"},
    {"setAdaptiveRotateEnabled", "b"},
    {"setContinueLoadingEnabled", "b"},
    {"setNetworksTestModeEnabled", "b"},
    {"setEagerReloadExpiredAdEnabled", "b"},
    {"setAppNetworkUserId", "s"},
    {"setPlayerId", "s"},
    {"setVLiveId", "s"},
    {"setVLiveToken", "s"},
    {"setFacebookId", "s"},
    {"setFacebookToken", "s"},
    {"setPntId", "s"},
    {"setPntToken", "s"},
    {"setUserAuthInfo", "sss"},
    {"removeCustomTargetingParameter", "s"},
    {"removeAllCustomTargetingParameters", ""},
    {"addAttribute", "ss"},
    {"removeAttribute", "s"},
    {"keyExists", "s"},
};

// Here the names are classes and the letters describe constructor arguments. NewObject refuses a
// class that is not listed.
constexpr Method kConstructors[] = {
    {"UserContext", ""}, {"VexpContext", ""}, {"VadeContext", "ooo"}, {"ClientConfigOptions", ""}};

constexpr std::string_view kHelperClass = "MirelHelper";
constexpr std::string_view kAuthorizationClass = "VapAnonymousAuthorization";

bool Matches(char kind, const JavaValue& value) { return MatchesJavaKind(kind, value); }

template <std::size_t N>
void CheckSignature(const Method (&table)[N], std::string_view owner, std::string_view method,
                    const JavaArgs& args) {
  CheckJavaSignature(table, owner, method, args);
}

// The simple name of a class of the SDK's package; empty for any other name.
std::string_view SimpleName(std::string_view qualifiedName) {
  // The package prefix has to include its final dot, because what remains is compared with bare
  // class names.
  if (!qualifiedName.starts_with(HeadlessAdsSdk::kPackage)) return {};
  return qualifiedName.substr(HeadlessAdsSdk::kPackage.size());
}

// The class an SDK factory method makes, or empty when the method makes none.
std::string_view MadeClass(std::string_view method) {
  if (method == "createBannerView") return "BannerView";
  if (method == "createInterstitialAd") return "InterstitialAd";
  if (method == "createPrestitialAd") return "PrestitialAd";
  if (method == "createRewardedAd") return "RewardedAd";
  if (method == "createCustomContentLoader") return "CustomContentLoader";
  // Named like a setter, yet it answers with an object, so it belongs among the factory methods.
  if (method == "setVadeAppLoadId") return "AppLoad";
  return {};
}

}  // namespace

// Make uses the hash counter, the queued hash codes and objects_, so those members must be
// declared before activity_. The activity takes the first hash and counts as an owned object.
HeadlessAdsSdk::HeadlessAdsSdk() : activity_(Make("UnityPlayerActivity")) {}

std::shared_ptr<JavaClass> HeadlessAdsSdk::FindClass(std::string_view qualifiedName) {
  const auto name = SimpleName(qualifiedName);
  // With the helper switched off only this lookup fails; the authorization class can still be
  // found.
  if (name == kHelperClass && !helperAvailable_) return nullptr;
  if (name == kHelperClass || name == kAuthorizationClass)
    return std::make_shared<JavaClass>(std::string(qualifiedName));
  return nullptr;
}

JavaValue HeadlessAdsSdk::CallStatic(const JavaClass& javaClass, std::string_view method,
                                     const JavaArgs& args) {
  const std::string name(SimpleName(javaClass.Name()));
  // Recorded before any check, so a call that goes on to throw still shows up in the list.
  calls_.push_back({name, std::string(method), nullptr, args});
  if (name == kAuthorizationClass) {
    if (method != "getSharedInstance" || args.size() != 1 || !Matches('s', args[0])) {
      throw std::runtime_error("java.lang.NoSuchMethodError: " + name + "." + std::string(method));
    }
    // Makes a new object, with its own hash, on every call. Scripted results are not consulted for
    // this class.
    return Make("VapAnonymousAuthorization");
  }
  if (name != kHelperClass) throw std::runtime_error("java.lang.NoClassDefFoundError: " + javaClass.Name());
  CheckSignature(kHelperMethods, name, method, args);
  // A scripted result replaces the built-in behaviour entirely: with one set for "start", started_
  // stays as it was.
  if (const auto scripted = staticResults_.find(method); scripted != staticResults_.end())
    return scripted->second;
  return Static(std::string(method), args);
}

JavaValue HeadlessAdsSdk::Static(const std::string& method, const JavaArgs& args) {
  // Factory methods return here, before any state is touched.
  if (const auto made = MadeClass(method); !made.empty()) return Make(std::string(made));
  // The state changes fall through to the null at the end, which is also the answer for every
  // listed method without behaviour of its own.
  if (method == "start") started_ = true;
  if (method == "pause") paused_ = true;
  if (method == "resume") paused_ = false;
  if (method == "isStarted") return started_;
  if (method == "isPaused") return paused_;
  if (method == "version") return std::string(kVersion);
  if (method == "showInterstitialAd" || method == "showIfAvailable" || method == "showRewardedAd") {
    // Showing uses the ad up: after showRewardedAd, isAvailable answers false for that object
    // until SetAvailable marks it again. Reading args[0] relies on the signature check in
    // CallStatic, as the table gives these methods at least one argument.
    SetAvailability(args[0], false);
  }
  if (method == "isInterstitialAdAvailable" || method == "isPrestitialAdAvailable" ||
      method == "isAvailable") {
    return IsAvailable(args[0]);
  }
  return nullptr;
}

std::shared_ptr<JavaObject> HeadlessAdsSdk::NewObject(std::string_view qualifiedName, const JavaArgs& args) {
  const std::string name(SimpleName(qualifiedName));
  // "<init>" is the JVM's own name for a constructor, so CallsOf("<init>") lists the constructions
  // asked for, including those of unknown classes.
  calls_.push_back({name, "<init>", nullptr, args});
  bool known = false;
  for (const auto& constructor : kConstructors) known = known || constructor.name == name;
  // An unknown class gives null, and this comes before the signature check so that the check only
  // sees listed names.
  if (!known) return nullptr;
  CheckSignature(kConstructors, "constructor", name, args);
  return Make(name);
}

JavaValue HeadlessAdsSdk::CallMethod(const JavaObject& object, std::string_view method,
                                     const JavaArgs& args) {
  // The caller passes a plain reference, so the owning pointer is looked up by address for the
  // record. An object not made here is recorded with a null target, and its call is still
  // processed.
  std::shared_ptr<JavaObject> target;
  for (const auto& made : objects_) {
    if (made.get() == &object) target = made;
  }
  calls_.push_back({object.ClassName(), std::string(method), target, args});
  CheckSignature(kInstanceMethods, object.ClassName(), method, args);
  // Scripts are keyed by method name alone, so one result answers for all objects.
  if (const auto scripted = instanceResults_.find(method); scripted != instanceResults_.end()) {
    return scripted->second;
  }
  return Instance(object, std::string(method), args);
}

JavaValue HeadlessAdsSdk::Instance(const JavaObject& object, const std::string& method,
                                   const JavaArgs& args) {
  if (method == "hashCode") return object.IdentityHash();
  // The first call other than hashCode creates an empty set for the object. Only keys are kept:
  // addAttribute with "age" and "30" stores "age", and keyExists("age") is then true.
  auto& attributes = attributes_[&object];
  // Evaluated only by the branches that need it, since a method such as
  // removeAllCustomTargetingParameters has no args[0]. An argument that holds no string counts as
  // the empty key.
  const auto key = [&] {
    return std::holds_alternative<std::string>(args[0]) ? std::get<std::string>(args[0]) : "";
  };
  if (method == "addAttribute") attributes.insert(key());
  if (method == "removeAttribute") attributes.erase(key());
  if (method == "keyExists") return attributes.contains(key());
  return nullptr;
}

std::shared_ptr<JavaObject> HeadlessAdsSdk::CurrentActivity() {
  // The activity object survives being unavailable, so the same one comes back afterwards.
  return activityAvailable_ ? activity_ : nullptr;
}

bool HeadlessAdsSdk::Owns(const JavaObject& object) const {
  for (const auto& made : objects_) {
    if (made.get() == &object) return true;
  }
  return false;
}

// Matches by method name across all classes and returns copies in the order the calls were made.
std::vector<HeadlessAdsSdk::Call> HeadlessAdsSdk::CallsOf(std::string_view method) const {
  std::vector<Call> matching;
  for (const auto& call : calls_) {
    if (call.method == method) matching.push_back(call);
  }
  return matching;
}

void HeadlessAdsSdk::SetNextHashCodes(std::vector<std::int32_t> hashCodes) {
  // Replaces whatever was still queued; the codes are handed out from the front, one per object
  // made.
  nextHashCodes_.assign(hashCodes.begin(), hashCodes.end());
}

void HeadlessAdsSdk::SetStaticResult(std::string method, JavaValue result) {
  // Stays in force for every later call of the method; setting it again overwrites the earlier
  // result.
  staticResults_[std::move(method)] = std::move(result);
}

void HeadlessAdsSdk::SetInstanceResult(std::string method, JavaValue result) {
  instanceResults_[std::move(method)] = std::move(result);
}

void HeadlessAdsSdk::SetAvailable(const std::shared_ptr<JavaObject>& ad, bool available) {
  SetAvailability(ad, available);
}

void HeadlessAdsSdk::SendCallback(std::string method, std::string text) {
  Engine::Instance().SendMessage(std::string(kReceiverObjectName), std::move(method), std::move(text));
}

std::shared_ptr<JavaObject> HeadlessAdsSdk::Make(std::string className) {
  // The counter advances even when a queued code is used. With the counter at 3 and 7 queued, the
  // next object gets 7 and the one after it gets 5.
  std::int32_t hash = ++hashCounter_;
  if (!nextHashCodes_.empty()) {
    hash = nextHashCodes_.front();
    nextHashCodes_.pop_front();
  }
  auto object = std::make_shared<JavaObject>(std::move(className), hash);
  // Keeps the object alive after the caller lets go, so its address cannot be reused by a later
  // object and pick up the old attributes or availability.
  objects_.push_back(object);
  return object;
}

void HeadlessAdsSdk::SetAvailability(const JavaValue& ad, bool available) {
  const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&ad);
  // A value that is not an object, or a null one, is ignored.
  if (object == nullptr || !*object) return;
  if (available) {
    available_.insert(object->get());
  } else {
    available_.erase(object->get());
  }
}

bool HeadlessAdsSdk::IsAvailable(const JavaValue& ad) const {
  const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&ad);
  // An ad never marked available reads as unavailable, so a freshly created one answers false.
  return object != nullptr && *object && available_.contains(object->get());
}

}  // namespace kavrik::platform
