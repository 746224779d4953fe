/*
 * Plays two Android billing plugins behind the Java bridge. NewObject makes a plugin object and
 * keeps it in objects_; CallMethod finds it there and passes the call to its Call, which checks
 * the signature and then branches on the method name. The shared base holds the owned purchases:
 * buying goes through Own and consuming through Release, and both rewrite the file, if there is
 * one, that the constructor read. Results leave as JSON through answers_, while Java exceptions
 * become std::runtime_error with the Java name in front of the text.
 */
#include "platform/billing/headless_billing_plugins.h"

#include <stdexcept>

#include "platform/engine/durable_file.h"
#include "platform/java/java_signature.h"

namespace kavrik::platform::billing {
namespace {

// The second text has one letter per argument: "sss" stands for three strings, and an empty text
// for a call without arguments. Call and NewObject index args by these tables, so an entry and the
// code that reads its arguments must change together.
constexpr JavaMethod kGoogleConstructor[] = {{"GooglePlayBillingBridge", "sss"}};
constexpr JavaMethod kGoogleMethods[] = {
    {"startServiceConnection", ""},
    {"getPurchases", ""},
    {"getProductDetailsAsync", "s"},
    {"purchase", "sss"},
    {"consumeAsync", "s"},
    {"reclaim", ""},
    {"destroy", ""},
};
constexpr JavaMethod kAmazonConstructor[] = {{"AmazonBillingService", "s"}};
constexpr JavaMethod kAmazonMethods[] = {
    {"setCallback", "s"}, {"bindService", ""}, {"unbindService", ""}, {"getPurchases", "s"},
    {"getItemSkus", "s"}, {"purchase", "s"},   {"consume", "s"},      {"getUserData", ""},
};
constexpr std::size_t kFileLimit = 1 << 20;
constexpr std::int64_t kFirstPurchaseTime = 1717243200000;  // 2024-06-01T12:00:00Z

// A value of another kind reads as empty text instead of throwing.
std::string Text(const JavaValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

// Arguments are JSON texts; a broken one fails in the plugin as org.json would.
Json ParseArgument(const std::string& text) {
  // The false turns off the parser's own exceptions. Broken text then comes back as a discarded
  // value, which the next line turns into the Java error.
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw std::runtime_error("org.json.JSONException: cannot parse " + text);
  return parsed;
}

// A missing key, a value that is not a string and a parent that is not an object all read as empty
// text, so {"product_id": 5} gives the same result as {}.
std::string Member(const Json& object, const char* key) {
  if (!object.is_object()) return std::string();
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json ErrorObject(std::int32_t code, const std::string& message) {
  return Json{{"errorCode", code}, {"errorMessage", message}};
}

// "com.varlo.iap.amazon.AmazonBillingService" becomes "AmazonBillingService"; a name without a dot
// is kept whole.
std::string SimpleName(std::string_view qualifiedName) {
  const auto dot = qualifiedName.rfind('.');
  return std::string(dot == std::string_view::npos ? qualifiedName : qualifiedName.substr(dot + 1));
}

}  // namespace

// --- shared bookkeeping ---

BillingPluginObject::BillingPluginObject(std::string className, std::int32_t hash,
                                         std::optional<std::filesystem::path> file)
    : JavaObject(std::move(className), hash), file_(std::move(file)) {
  // file_ is already set at this point, so a new object starts with the purchases and the counter
  // an earlier one stored.
  Load();
}

void BillingPluginObject::Load() {
  if (!file_) return;
  std::string bytes;
  std::string error;
  // Any result but kRead, such as for a file not written yet, leaves the object with no purchases
  // and the counter at 0.
  if (durable_file::Read(*file_, kFileLimit, bytes, error) != durable_file::ReadStatus::kRead) return;
  const Json stored = Json::parse(bytes, nullptr, false);
  if (!stored.is_object()) return;  // a damaged file: the device forgot its purchases
  // Restoring the counter lets numbering go on where it stopped: with 4 in the file the next
  // purchase gets number 5.
  counter_ = stored.value("counter", std::int64_t{0});
  for (const auto& entry : stored.value("owned", Json::array())) {
    if (!entry.is_object()) continue;
    // The fields are filled by position, so this list must keep the member order of OwnedPurchase.
    owned_.push_back({Member(entry, "productId"), Member(entry, "orderId"), Member(entry, "purchaseToken"),
                      Member(entry, "signature"), Member(entry, "packageName"),
                      entry.value("purchaseTime", std::int64_t{0}), Member(entry, "date"),
                      Member(entry, "userId")});
  }
}

// Writes the whole list each time rather than a change to it. The keys must match those Load
// reads, because Load turns a missing one into an empty or zero field without complaint.
void BillingPluginObject::Store() const {
  if (!file_) return;
  Json owned = Json::array();
  for (const auto& purchase : owned_) {
    owned.push_back({{"productId", purchase.productId},
                     {"orderId", purchase.orderId},
                     {"purchaseToken", purchase.purchaseToken},
                     {"signature", purchase.signature},
                     {"packageName", purchase.packageName},
                     {"purchaseTime", purchase.purchaseTime},
                     {"date", purchase.date},
                     {"userId", purchase.userId}});
  }
  const Json stored{{"counter", counter_}, {"owned", owned}};
  std::error_code ignored;
  // The folder may not exist before the first write. A failure here is dropped; the error text of
  // the write below is what counts.
  std::filesystem::create_directories(file_->parent_path(), ignored);
  if (const auto error = durable_file::ReplaceAtomically(*file_, stored.dump()); !error.empty()) {
    throw std::runtime_error("java.io.IOException: " + error);
  }
}

// The list changes first because Store writes owned_ as it stands.
void BillingPluginObject::Own(OwnedPurchase purchase) {
  owned_.push_back(std::move(purchase));
  Store();
}

bool BillingPluginObject::Release(const std::string& id) {
  for (auto it = owned_.begin(); it != owned_.end(); ++it) {
    // The order id counts only for a purchase without a token, which is how Amazon receipts are
    // matched. A Google purchase with the token "token-inapp-1" is therefore not released by its
    // order id "GPA.3300-1".
    if (it->purchaseToken == id || (it->purchaseToken.empty() && it->orderId == id)) {
      // Erasing invalidates the iterator, so the loop must be left right after. Only the first
      // match goes.
      owned_.erase(it);
      Store();
      return true;
    }
  }
  return false;
}

// --- Google Play ---

GooglePlayBillingBridge::GooglePlayBillingBridge(std::int32_t hash, std::string receiver,
                                                 std::string publicKey, const std::string& callbacks,
                                                 std::optional<std::filesystem::path> file)
    : BillingPluginObject("GooglePlayBillingBridge", hash, std::move(file)),
      publicKey_(std::move(publicKey)) {
  answers_.SetReceiver(std::move(receiver));
  answers_.SetCallbacks(callbacks);
}

void GooglePlayBillingBridge::SetRestoreFails(std::int32_t errorCode, std::string message) {
  restoreFailure_.emplace(errorCode, std::move(message));
}

void GooglePlayBillingBridge::SendNativeLog(std::int32_t code, std::string message, std::string tag,
                                            std::int32_t level) {
  answers_.Answer(CallbackKind::NativeLog,
                  Json{{"logCode", code}, {"logMessage", message}, {"logTag", tag}, {"logLevel", level}});
}

JavaValue GooglePlayBillingBridge::Call(std::string_view method, const JavaArgs& args) {
  // The check runs before any argument is read, so the branches below can index the arguments
  // their method declares. It also runs before the destroyed test, so an undeclared method is
  // reported as such even on a destroyed object.
  CheckJavaSignature(kGoogleMethods, ClassName(), method, args);
  if (destroyed_)
    throw std::runtime_error("java.lang.IllegalStateException: the billing client was destroyed");
  if (method == "startServiceConnection") {
    if (init_.status) {
      answers_.Answer(CallbackKind::Initialization, Json{{"status", true}});
    } else {
      answers_.Answer(CallbackKind::Initialization, Json{{"status", false}},
                      ErrorObject(init_.errorCode, init_.errorMessage));
    }
  } else if (method == "getPurchases") {
    // Sends one message per purchase, so with nothing owned there is no answer at all. The empty
    // outcome stands for a successful purchase: result code -1, response code 0, state 1.
    for (const auto& purchase : owned_) answers_.Answer(CallbackKind::Purchase, PurchaseAnswer(purchase, {}));
  } else if (method == "getProductDetailsAsync") {
    Json products = Json::array();
    // The outer loop runs over the requested ids, so the answer follows their order. An id without
    // a listing is left out, and one asked for twice appears twice.
    for (const auto& id : ParseArgument(Text(args[0]))) {
      for (const auto& listing : listings_) {
        if (!id.is_string() || id.get<std::string>() != listing.productId) continue;
        products.push_back({{"productId", listing.productId},
                            {"title", listing.title},
                            {"description", listing.description},
                            {"price", listing.price},
                            {"price_currency_code", listing.currency},
                            {"price_amount_micros", listing.micros}});
      }
    }
    answers_.Answer(CallbackKind::Products, Json{{"status", true}, {"products", products}});
  } else if (method == "purchase") {
    Purchase(Text(args[0]), Text(args[1]));
  } else if (method == "consumeAsync") {
    Consume(Text(args[0]));
  } else if (method == "reclaim") {
    Reclaim();
  } else if (method == "destroy") {
    // From here on every declared method throws, including a second "destroy".
    destroyed_ = true;
  }
  return nullptr;
}

// Joins the facts of a purchase with the way the flow ended. Callers reporting an owned purchase
// again pass a default outcome, so the codes of the original answer are not repeated.
Json GooglePlayBillingBridge::PurchaseAnswer(const OwnedPurchase& purchase,
                                             const PurchaseOutcome& outcome) const {
  Json data{{"status", outcome.status},
            {"RESULT_CODE", outcome.resultCode},
            {"RESPONSE_CODE", outcome.responseCode}};
  // The purchase data exists only when the billing flow came back with a purchase.
  if (outcome.resultCode == -1) {
    Json purchaseData = Json::object();
    if (outcome.withOrderId && !purchase.orderId.empty()) purchaseData["orderId"] = purchase.orderId;
    purchaseData["packageName"] = purchase.packageName;
    purchaseData["productId"] = purchase.productId;
    purchaseData["purchaseTime"] = purchase.purchaseTime;
    if (outcome.withToken) purchaseData["purchaseToken"] = purchase.purchaseToken;
    // The inner object is stored as text, not as nested JSON, so the receiver has to parse this
    // value a second time.
    data["INAPP_PURCHASE_DATA"] = purchaseData.dump();
    data["INAPP_DATA_SIGNATURE"] = purchase.signature;
  }
  data["INAPP_PURCHASE_STATE"] = outcome.purchaseState;
  data["no_transaction"] = outcome.noTransaction;
  data["OLD_GOOGLE_PLAY_VERSION"] = outcome.oldGooglePlayVersion;
  return data;
}

void GooglePlayBillingBridge::Purchase(const std::string& request, const std::string& itemType) {
  const Json parsed = ParseArgument(request);
  const std::string productId = Member(parsed, "product_id");
  PurchaseOutcome outcome;
  // A scripted outcome takes precedence over the ownership test. A queued success for a product
  // that is still owned therefore adds a second owned entry.
  if (!purchases_.empty()) {
    outcome = purchases_.front();
    purchases_.pop_front();
  } else {
    for (const auto& owned : owned_) {
      if (owned.productId == productId) outcome = PurchaseOutcome(false, 0, 7, 0);
    }
  }
  // A refused purchase uses up a number as well: if the second of three purchases is refused, the
  // other two carry 1 and 3.
  const std::int64_t n = ++counter_;
  // With n = 3 and the item type "inapp" this gives "GPA.3300-3", "token-inapp-3", "sig-3" and the
  // time 1717243203000, three seconds after the base. A scripted token replaces the made one.
  OwnedPurchase purchase{
      productId,
      "GPA.3300-" + std::to_string(n),
      outcome.token.empty() ? "token-" + itemType + "-" + std::to_string(n) : outcome.token,
      "sig-" + std::to_string(n),
      "com.kavrik.plus",
      kFirstPurchaseTime + n * 1000,
      "",
      ""};
  // Cleared in the purchase itself because the outcome is not stored with it. Later reports use a
  // default outcome, which would otherwise include the order id.
  if (!outcome.withOrderId) purchase.orderId.clear();
  // Every condition must hold before the device owns the product. A purchase with result code -1
  // but a state other than 1 is still answered with its data, yet is not kept.
  const bool bought = outcome.status && outcome.resultCode == -1 && outcome.responseCode == 0 &&
                      outcome.purchaseState == 1 && !outcome.noTransaction;
  const Json data = PurchaseAnswer(purchase, outcome);
  // Owning comes before answering, so a consume that follows the answer finds the purchase. If the
  // file cannot be written, Own throws and no purchase message is made.
  if (bought) Own(purchase);
  // Either a code or a message is enough to attach an error object. The refusal of an owned
  // product sets neither, so it goes out with its response code 7 alone.
  if (outcome.errorCode != 0 || !outcome.errorMessage.empty()) {
    answers_.Answer(CallbackKind::Purchase, data, ErrorObject(outcome.errorCode, outcome.errorMessage));
  } else {
    answers_.Answer(CallbackKind::Purchase, data);
  }
}

void GooglePlayBillingBridge::Consume(const std::string& request) {
  const std::string token = Member(ParseArgument(request), "token");
  // Release both tests and removes, so consuming the same token twice answers true and then false.
  if (Release(token)) {
    answers_.Answer(CallbackKind::Finish, Json{{"status", true}, {"token", token}});
  } else {
    answers_.Answer(CallbackKind::Finish, Json{{"status", false}, {"token", token}},
                    Json{{"errorCode", "8"}});
  }
}

void GooglePlayBillingBridge::Reclaim() {
  // The scripted failure is not used up; later restores fail as well.
  if (restoreFailure_) {
    answers_.Answer(CallbackKind::Restore, Json{{"status", false}},
                    ErrorObject(restoreFailure_->first, restoreFailure_->second));
    return;
  }
  Json receipts = Json::object();
  for (const auto& purchase : owned_) {
    // Signatures serve as keys, so they must differ between purchases; the number in "sig-" sees
    // to that. The value is the purchase data as text. With nothing owned the answer is still a
    // success, with an empty object.
    receipts[purchase.signature] = PurchaseAnswer(purchase, {})["INAPP_PURCHASE_DATA"];
  }
  answers_.Answer(CallbackKind::Restore, Json{{"status", true}, {"receipts", receipts}});
}

// --- Amazon ---

AmazonBillingService::AmazonBillingService(std::int32_t hash, std::string receiver,
                                           std::optional<std::filesystem::path> file)
    : BillingPluginObject("AmazonBillingService", hash, std::move(file)) {
  // Only the receiver is known at construction. The callbacks arrive with "setCallback", which
  // should therefore come before the requests whose answers matter.
  answers_.SetReceiver(std::move(receiver));
}

JavaValue AmazonBillingService::Call(std::string_view method, const JavaArgs& args) {
  CheckJavaSignature(kAmazonMethods, ClassName(), method, args);
  if (method == "setCallback") {
    answers_.SetCallbacks(Text(args[0]));
  } else if (method == "bindService") {
    bound_ = true;
    answers_.Answer(CallbackKind::Initialization, Json{{"status", true}, {"sandbox_mode", sandbox_}});
    // Binding is the one method here that returns a value; the others return null.
    return true;
  } else if (method == "unbindService") {
    bound_ = false;
  } else if (method == "getPurchases") {
    // Parsed only so that broken JSON throws. The content does not filter the purchases reported
    // below.
    ParseArgument(Text(args[0]));
    for (const auto& purchase : owned_) answers_.Answer(CallbackKind::Purchase, PurchaseAnswer(purchase));
  } else if (method == "getItemSkus") {
    ItemSkus(Text(args[0]));
  } else if (method == "purchase") {
    Purchase(Text(args[0]));
  } else if (method == "consume") {
    Consume(Text(args[0]));
  } else if (method == "getUserData") {
    if (userData_.status) {
      answers_.Answer(
          CallbackKind::UserData,
          Json{{"status", true}, {"userId", userData_.userId}, {"marketplace", userData_.marketplace}});
    } else {
      answers_.Answer(CallbackKind::UserData, Json{{"status", false}},
                      ErrorObject(userData_.errorCode, userData_.errorMessage));
    }
  }
  return nullptr;
}

// Matches ids as the Google product request does, in request order and without unknown ones, but
// the entries carry no currency or micros.
void AmazonBillingService::ItemSkus(const std::string& ids) {
  Json products = Json::array();
  for (const auto& id : ParseArgument(ids)) {
    for (const auto& listing : listings_) {
      if (!id.is_string() || id.get<std::string>() != listing.productId) continue;
      products.push_back({{"product_id", listing.productId},
                          {"title", listing.title},
                          {"description", listing.description},
                          {"price", listing.price}});
    }
  }
  answers_.Answer(CallbackKind::Products, Json{{"status", true}, {"products", products}});
}

// The receipt id travels in orderId. The status is fixed at true because failed purchases are
// answered elsewhere and never stored.
Json AmazonBillingService::PurchaseAnswer(const OwnedPurchase& purchase) {
  return Json{{"status", true},
              {"product_id", purchase.productId},
              {"user_id", purchase.userId},
              {"receipt_id", purchase.orderId},
              {"purchase_date", purchase.date}};
}

void AmazonBillingService::Purchase(const std::string& request) {
  const std::string productId = Member(ParseArgument(request), "product_id");
  PurchaseOutcome outcome;
  if (!purchases_.empty()) {
    outcome = purchases_.front();
    purchases_.pop_front();
  }
  // A failed purchase leaves before the counter moves, so unlike on Google Play it uses up no
  // number.
  if (!outcome.status) {
    answers_.Answer(CallbackKind::Purchase, Json{{"status", false}, {"product_id", productId}},
                    ErrorObject(outcome.errorCode, outcome.errorMessage));
    return;
  }
  const std::int64_t n = ++counter_;
  // The token stays empty on purpose of matching: Release compares the receipt id with orderId
  // only then. The user id is copied now, so a later SetUserData does not alter purchases already
  // made. Buying a product again adds another entry with its own receipt, as ownership is not
  // tested here.
  OwnedPurchase purchase{
      productId,       "amzn-receipt-" + std::to_string(n), "", "", "", 0, "2024-06-01T12:00:00Z",
      userData_.userId};
  Own(purchase);
  answers_.Answer(CallbackKind::Purchase, PurchaseAnswer(purchase));
}

void AmazonBillingService::Consume(const std::string& request) {
  const std::string receipt = Member(ParseArgument(request), "receipt_id");
  if (Release(receipt)) {
    answers_.Answer(CallbackKind::Finish, Json{{"status", true}, {"receipt_id", receipt}});
  } else {
    answers_.Answer(CallbackKind::Finish, Json{{"status", false}, {"receipt_id", receipt}},
                    ErrorObject(10000, "receipt is not owned"));
  }
}

// --- the library ---

std::shared_ptr<JavaClass> HeadlessBillingPlugins::FindClass(std::string_view qualifiedName) {
  // Unknown names give null rather than an exception. Known ones get a new JavaClass on each call,
  // so two results for one name are different objects.
  if (qualifiedName != kGooglePlayClass && qualifiedName != kAmazonClass) return nullptr;
  return std::make_shared<JavaClass>(std::string(qualifiedName));
}

JavaValue HeadlessBillingPlugins::CallStatic(const JavaClass& javaClass, std::string_view method,
                                             const JavaArgs& args) {
  // Recorded before the throw, so the attempt shows up in the call list. No static method is
  // offered for any class.
  calls_.push_back({SimpleName(javaClass.Name()), std::string(method), args});
  throw std::runtime_error("java.lang.NoSuchMethodError: " + javaClass.Name() + "." + std::string(method));
}

// Without a folder there is no file, and the object keeps its purchases in memory only.
std::optional<std::filesystem::path> HeadlessBillingPlugins::FileOf(std::string_view name) const {
  if (!folder_) return std::nullopt;
  return *folder_ / std::string(name);
}

std::shared_ptr<JavaObject> HeadlessBillingPlugins::NewObject(std::string_view qualifiedName,
                                                              const JavaArgs& args) {
  const std::string name = SimpleName(qualifiedName);
  // Recorded before the class and arguments are checked, so failed constructions are listed too.
  calls_.push_back({name, "<init>", args});
  if (qualifiedName == kGooglePlayClass) {
    CheckJavaSignature(kGoogleConstructor, "constructor", name, args);
    // The counter is raised first, so the first object gets the hash 5001. The file is settled
    // here, so a folder set afterwards does not reach this object.
    google_ = std::make_shared<GooglePlayBillingBridge>(++hashCounter_, Text(args[0]), Text(args[1]),
                                                        Text(args[2]), FileOf(kGoogleOwnedFile));
    // google_ points to the newest object only. Earlier ones stay alive in objects_ and can still
    // be called.
    objects_.push_back(google_);
    return google_;
  }
  if (qualifiedName == kAmazonClass) {
    CheckJavaSignature(kAmazonConstructor, "constructor", name, args);
    amazon_ = std::make_shared<AmazonBillingService>(++hashCounter_, Text(args[0]), FileOf(kAmazonOwnedFile));
    objects_.push_back(amazon_);
    return amazon_;
  }
  return nullptr;
}

JavaValue HeadlessBillingPlugins::CallMethod(const JavaObject& object, std::string_view method,
                                             const JavaArgs& args) {
  calls_.push_back({object.ClassName(), std::string(method), args});
  for (const auto& made : objects_) {
    // Objects are told apart by address, not by class name or hash.
    if (made.get() != &object) continue;
    // Call is not part of the shared base, so the concrete type has to be found before the call
    // can be passed on.
    if (auto* google = dynamic_cast<GooglePlayBillingBridge*>(made.get())) return google->Call(method, args);
    if (auto* amazon = dynamic_cast<AmazonBillingService*>(made.get())) return amazon->Call(method, args);
  }
  // Reached when the object was not made by this library.
  throw std::runtime_error("java.lang.NoSuchMethodError: " + object.ClassName() + "." + std::string(method));
}

bool HeadlessBillingPlugins::Owns(const JavaObject& object) const {
  for (const auto& made : objects_) {
    if (made.get() == &object) return true;
  }
  return false;
}

// No object is involved, so the class name stays empty.
void HeadlessBillingPlugins::AttachCurrentThread() { calls_.push_back({"", "AttachCurrentThread", {}}); }

// Returns copies, which stay valid while further calls are recorded. Only the method name is
// compared, so "purchase" finds calls to both plugins; className tells them apart.
std::vector<HeadlessBillingPlugins::Call> HeadlessBillingPlugins::CallsOf(std::string_view method) const {
  std::vector<Call> matching;
  for (const auto& call : calls_) {
    if (call.method == method) matching.push_back(call);
  }
  return matching;
}

}  // namespace kavrik::platform::billing
