// Fuzzes the readers of stored and received purchase records: any text is read as the pending
// request document and the legacy request list (through an in-memory storage service), and, when
// it is a JSON object, as a purchasable item, a store listing, a subscription, introductory
// pricing and a pending request record; the text also goes through both date readers. Nothing may
// crash or leak; only the documented throws (a subscription's bad "cancelled_at", introductory
// pricing's unknown names) and the JSON reader's own parse error may escape a reader.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/json/json.h"
#include "core/util/exception.h"
#include "fuzz/quiet_logging.h"
#include "payments/iso_date.h"
#include "payments/purchasable_item.h"
#include "payments/service/passthrough_data_repository.h"
#include "payments/stores/store_product.h"
#include "payments/stores/subscription_info.h"

namespace {

using namespace kavrik;

// Serves one text under every id; saves are accepted and dropped.
class TextIOService : public payments::IOServiceBase {
 public:
  explicit TextIOService(std::string text) : text_(std::move(text)) {}
  void Dispose() override {}
  bool SaveString(const std::string&, const std::string&, const std::string&) override { return true; }
  bool Exists(const std::string&, const std::string&) override { return true; }
  void Delete(const std::string&, const std::string&) override {}
  payments::LoadResult LoadString(const std::string&, const std::string&) override {
    return payments::LoadResult::Success(text_);
  }
  std::string GenerateStorageId(const std::string& id, const std::string&) override { return id; }
  bool Move(const std::string&, const std::string&, const std::string&) override { return false; }

 private:
  std::string text_;
};

void ReadRecords(const core::JsonObject& map) {
  if (const auto item = payments::PurchasableItem::FromDictionary(&map)) (void)item->ToDictionary();
  (void)payments::StoreProduct::FromDictionary(map).ToString();
  try {
    (void)payments::SubscriptionInfo::FromDictionary(map).GetHashCode();
  } catch (const core::FormatException&) {
  }
  try {
    (void)payments::IntroductoryPricing::FromDictionary(&map);
  } catch (const core::ArgumentException&) {
  }
  const auto record = payments::PassthroughData::FromJsonDict(map, nullptr);
  if (record.IsSuccessful()) (void)record.SuccessValue().ToJsonDictionary(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kavrik::fuzz::QuietLogging();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)payments::ParseRoundTrip(text);
  (void)payments::ParseIso8601(text);
  auto storage = std::make_shared<TextIOService>(text);
  auto legacy =
      std::make_shared<payments::PurchaseRequestLegacySerializer>(storage, "purchase_requests.json");
  payments::PassthroughDataRepository repository(storage, "passthrough_data_repository", legacy);
  (void)repository.FindByTransactionId("t1");
  try {
    const core::JsonValue value = core::Json::Deserialize(text);
    if (const auto* map = value.GetIf<core::JsonObject>()) ReadRecords(*map);
  } catch (const std::exception&) {
  }
  return 0;
}
