// HeadlessBillingPlugins: headless, deterministic stand-ins for the two Android billing plugins
// behind the engine's Java bridge: GooglePlayBillingBridge (kGooglePlayClass) and
// AmazonBillingService (kAmazonClass). Like the real plugins they take JSON texts as arguments and
// answer every request by a callback message (plugin_answers.h); calls return at once.
//
// Each class declares its constructor and methods with their argument kinds; any other call, or
// one with arguments of other kinds, throws NoSuchMethodError. Every call is recorded in order
// (Calls) with the object it went to.
//
// The plugins keep the device's owned, unfinished purchases: a purchase that went through stays
// owned until it is consumed, and is reported again by "getPurchases". With a storage folder
// (SetStorageFolder) the owned purchases are kept in a file there, so a later library (a new
// process) pointed at the same folder still owns them. Everything else (listings, the outcome of
// the next purchase, the initialization answer, user data, deliveries) is scripted by the test on
// the object the program made (GooglePlay(), Amazon()).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/billing/plugin_answers.h"
#include "platform/java/java_bridge.h"

namespace kavrik::platform::billing {

struct Listing {
  std::string productId;
  std::string title;
  std::string description;
  std::string price;     // the display text
  std::string currency;  // Google only
  std::string micros;    // Google only: "price_amount_micros"
};

// A purchase the device owns, as the plugin reports it.
struct OwnedPurchase {
  std::string productId;
  std::string orderId;  // Google: "orderId" (empty: left out); Amazon: the receipt id
  std::string purchaseToken;
  std::string signature;
  std::string packageName;
  std::int64_t purchaseTime = 0;
  std::string date;    // Amazon: "purchase_date"
  std::string userId;  // Amazon
};

// The bookkeeping both plugins share: answers, owned purchases and their file.
class BillingPluginObject : public JavaObject {
 public:
  BillingPluginObject(std::string className, std::int32_t hash, std::optional<std::filesystem::path> file);

  PluginAnswers& Answers() { return answers_; }
  const std::vector<OwnedPurchase>& Owned() const { return owned_; }

 protected:
  void Own(OwnedPurchase purchase);
  // Removes the owned purchase whose token (Google) or receipt id (Amazon) is `id`.
  bool Release(const std::string& id);
  void Load();

  PluginAnswers answers_;
  std::vector<OwnedPurchase> owned_;
  std::optional<std::filesystem::path> file_;
  std::int64_t counter_ = 0;  // makes each purchase's ids unique, also across processes

 private:
  void Store() const;
};

class GooglePlayBillingBridge final : public BillingPluginObject {
 public:
  // The answer to the next "purchase"; without one the purchase goes through, or is refused as
  // already owned (RESULT_CODE 0, RESPONSE_CODE 7) while the product is still owned.
  struct PurchaseOutcome {
    PurchaseOutcome() = default;
    PurchaseOutcome(bool status, std::int32_t resultCode, std::int32_t responseCode,
                    std::int32_t purchaseState)
        : status(status), resultCode(resultCode), responseCode(responseCode), purchaseState(purchaseState) {}
    PurchaseOutcome& OldGooglePlay() {
      oldGooglePlayVersion = true;
      return *this;
    }
    PurchaseOutcome& Error(std::int32_t code, std::string message) {
      errorCode = code;
      errorMessage = std::move(message);
      return *this;
    }
    // Purchase data without "orderId" (and without "purchaseToken" for no token), or with this token.
    PurchaseOutcome& WithoutOrderId(std::optional<std::string> fixedToken) {
      withOrderId = false;
      withToken = fixedToken.has_value();
      if (fixedToken) token = *fixedToken;
      return *this;
    }

    bool status = true;
    std::int32_t resultCode = -1;
    std::int32_t responseCode = 0;
    std::int32_t purchaseState = 1;
    bool noTransaction = false;
    bool withOrderId = true;
    bool withToken = true;
    bool oldGooglePlayVersion = false;
    std::int32_t errorCode = 0;
    std::string errorMessage;
    std::string token;  // empty: one the plugin makes
  };
  struct InitOutcome {
    bool status = true;
    std::int32_t errorCode = 0;
    std::string errorMessage;
  };

  GooglePlayBillingBridge(std::int32_t hash, std::string receiver, std::string publicKey,
                          const std::string& callbacks, std::optional<std::filesystem::path> file);

  const std::string& PublicKey() const { return publicKey_; }
  bool Destroyed() const { return destroyed_; }
  void SetInit(InitOutcome outcome) { init_ = std::move(outcome); }
  void AddListing(Listing listing) { listings_.push_back(std::move(listing)); }
  void QueuePurchase(PurchaseOutcome outcome) { purchases_.push_back(std::move(outcome)); }
  void SetRestoreFails(std::int32_t errorCode, std::string message);
  // A native log record, as the plugin sends them on connection changes and errors.
  void SendNativeLog(std::int32_t code, std::string message, std::string tag, std::int32_t level);

  JavaValue Call(std::string_view method, const JavaArgs& args);

 private:
  Json PurchaseAnswer(const OwnedPurchase& purchase, const PurchaseOutcome& outcome) const;
  void Purchase(const std::string& request, const std::string& itemType);
  void Consume(const std::string& request);
  void Reclaim();

  std::string publicKey_;
  InitOutcome init_;
  std::vector<Listing> listings_;
  std::deque<PurchaseOutcome> purchases_;
  std::optional<std::pair<std::int32_t, std::string>> restoreFailure_;
  bool destroyed_ = false;
};

class AmazonBillingService final : public BillingPluginObject {
 public:
  struct PurchaseOutcome {
    bool status = true;
    std::int32_t errorCode = 0;
    std::string errorMessage;
  };
  struct UserData {
    bool status = true;
    std::string userId = "amzn-user-1";
    std::string marketplace = "US";
    std::int32_t errorCode = 0;
    std::string errorMessage;
  };

  AmazonBillingService(std::int32_t hash, std::string receiver, std::optional<std::filesystem::path> file);

  bool Bound() const { return bound_; }
  void SetSandbox(bool sandbox) { sandbox_ = sandbox; }
  void AddListing(Listing listing) { listings_.push_back(std::move(listing)); }
  void QueuePurchase(PurchaseOutcome outcome) { purchases_.push_back(std::move(outcome)); }
  void SetUserData(UserData data) { userData_ = std::move(data); }

  JavaValue Call(std::string_view method, const JavaArgs& args);

 private:
  void Purchase(const std::string& request);
  void Consume(const std::string& request);
  void ItemSkus(const std::string& ids);
  static Json PurchaseAnswer(const OwnedPurchase& purchase);

  bool sandbox_ = false;
  bool bound_ = false;
  std::vector<Listing> listings_;
  std::deque<PurchaseOutcome> purchases_;
  UserData userData_;
};

class HeadlessBillingPlugins final : public IJavaRuntime {
 public:
  static constexpr std::string_view kPackage = "com.varlo.iap.";
  static constexpr std::string_view kGooglePlayClass = "com.varlo.iap.googleplay.GooglePlayBillingBridge";
  static constexpr std::string_view kAmazonClass = "com.varlo.iap.amazon.AmazonBillingService";
  static constexpr std::string_view kGoogleOwnedFile = "google_play_owned_purchases.json";
  static constexpr std::string_view kAmazonOwnedFile = "amazon_owned_purchases.json";

  struct Call {
    std::string className;  // simple name
    std::string method;     // "<init>" for a constructor, "AttachCurrentThread" for an attach
    JavaArgs args;
  };

  std::shared_ptr<JavaClass> FindClass(std::string_view qualifiedName) override;
  JavaValue CallStatic(const JavaClass& javaClass, std::string_view method, const JavaArgs& args) override;
  std::shared_ptr<JavaObject> NewObject(std::string_view qualifiedName, const JavaArgs& args) override;
  JavaValue CallMethod(const JavaObject& object, std::string_view method, const JavaArgs& args) override;
  std::shared_ptr<JavaObject> CurrentActivity() override { return nullptr; }
  bool Owns(const JavaObject& object) const override;
  void AttachCurrentThread() override;

  // Owned purchases are kept in files in this folder from the next object made on.
  void SetStorageFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  // The last object made of each class; nullptr before the program made one.
  std::shared_ptr<GooglePlayBillingBridge> GooglePlay() const { return google_; }
  std::shared_ptr<AmazonBillingService> Amazon() const { return amazon_; }

  const std::vector<Call>& Calls() const { return calls_; }
  std::vector<Call> CallsOf(std::string_view method) const;

 private:
  std::optional<std::filesystem::path> FileOf(std::string_view name) const;

  std::vector<Call> calls_;
  std::vector<std::shared_ptr<BillingPluginObject>> objects_;
  std::shared_ptr<GooglePlayBillingBridge> google_;
  std::shared_ptr<AmazonBillingService> amazon_;
  std::optional<std::filesystem::path> folder_;
  std::int32_t hashCounter_ = 5000;
};

}  // namespace kavrik::platform::billing
