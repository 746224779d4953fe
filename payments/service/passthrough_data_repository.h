// PassthroughDataRepository: the pending purchase requests, kept in memory by request id with an
// association from request id to store transaction id, and rewritten whole as one JSON document
// (key `storageKey`, extension "json") after every change. Memory holds the truth; a failed save
// is logged and answered false, and the change stays in memory.
//
// Construction loads the document. One that exists but cannot be read or is malformed is logged
// and its records are not loaded; before the first write it is moved aside under
// "<storageKey>.unreadable[-n]" (logged with its new name), so no change overwrites it, and while
// it cannot be moved nothing is written. A record that does not parse is dropped with a warning
// and the others load. Once, the records of the older storage format (a legacy serializer) are
// merged in; the old data are deleted only after the merged document was saved, and when they
// cannot be read or the save fails they stay for the next start.
//
// Records and associations keep their insertion order: Select gives the first match in that
// order. A transaction belongs to one request only.
//
// Not synchronized; the purchase library's main-thread callers use it one at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "payments/service/io_service_base.h"
#include "payments/service/passthrough_data.h"

namespace kavrik::payments {

// Entries in insertion order; a key appears once.
template <typename V>
using KeyedList = std::vector<std::pair<std::string, V>>;
using PassthroughRecords = KeyedList<PassthroughData>;
using TransactionAssociations = KeyedList<std::optional<std::string>>;

struct PassthroughDataLoadResult {
  PassthroughRecords PassthroughDataSet;
  TransactionAssociations AssociatedSet;
};

class IPurchaseRequestLegacySerializer {
 public:
  virtual ~IPurchaseRequestLegacySerializer() = default;
  virtual std::optional<PassthroughDataLoadResult> Load() = 0;
  virtual bool Exists() = 0;
  virtual void Delete() = 0;
};

class IPassthroughDataRepository {
 public:
  using Matcher =
      std::function<bool(const PassthroughData&, const std::optional<std::string>& transactionId)>;
  using RemoveHandler = std::function<void(const PassthroughData&)>;

  virtual ~IPassthroughDataRepository() = default;
  // Stores the record (replacing one with the same request id) and saves.
  virtual bool Add(const PassthroughData& data) = 0;
  virtual bool Remove(const std::string& requestId) = 0;
  // Removes every given record that is held, calling the handler for each; saves once.
  virtual bool Remove(const std::vector<PassthroughData>& records, const RemoveHandler& onRemove) = 0;
  virtual bool Associate(const std::string& requestId, const std::string& transactionId) = 0;
  virtual std::optional<PassthroughData> FindByPurchaseRequestId(const std::string& requestId) const = 0;
  virtual std::optional<PassthroughData> FindByTransactionId(const std::string& transactionId) const = 0;
  virtual std::optional<PassthroughData> Select(const Matcher& matcher) const = 0;
  // A snapshot of the matching records, so callers may change the repository while they walk it.
  virtual std::vector<PassthroughData> SelectMany(const Matcher& matcher) const = 0;
};

class PassthroughDataRepository : public IPassthroughDataRepository {
 public:
  static constexpr const char* passthroughDataKey = "passthroughData";
  static constexpr const char* associatedKey = "associated";
  static constexpr const char* storageExtensionName = "json";

  PassthroughDataRepository(
      std::shared_ptr<IOServiceBase> ioService, std::string storageKey,
      const std::shared_ptr<IPurchaseRequestLegacySerializer>& legacySerializer = nullptr);

  bool Add(const PassthroughData& data) override;
  bool Remove(const std::string& requestId) override;
  bool Remove(const std::vector<PassthroughData>& records, const RemoveHandler& onRemove) override;
  bool Associate(const std::string& requestId, const std::string& transactionId) override;
  std::optional<PassthroughData> FindByPurchaseRequestId(const std::string& requestId) const override;
  std::optional<PassthroughData> FindByTransactionId(const std::string& transactionId) const override;
  std::optional<PassthroughData> Select(const Matcher& matcher) const override;
  std::vector<PassthroughData> SelectMany(const Matcher& matcher) const override;

  bool Save();
  std::optional<PassthroughDataLoadResult> Load();
  // Adds records not held and replaces held ones that rank lower; then the associations of held
  // records; then saves once and gives the save's answer.
  bool Merge(const PassthroughRecords& records, const TransactionAssociations& associations);
  // 1 when `a` ranks above `b` (product id, then request id, then item present), -1 below, 0 equal.
  static int ComparePassthroughData(const PassthroughData& a, const PassthroughData& b);
  bool InternalAssociate(const std::string& requestId, const std::string& transactionId, bool save);
  std::optional<std::string> GetAssociated(const std::string& requestId) const;

 private:
  std::shared_ptr<IOServiceBase> ioService_;
  std::string storageKey_;
  PassthroughRecords cachedPassthroughData_;
  TransactionAssociations associated_;
  // The stored document exists but could not be read: it is moved aside before the first write.
  bool unreadableStored_ = false;

  bool MoveUnreadableAside();
};

// Reads the older storage: a JSON array of request objects under the storage key (no
// extension), with "start_time_8601", "purchasable_item" and an optional "transaction_id".
class PurchaseRequestLegacySerializer : public IPurchaseRequestLegacySerializer {
 public:
  static constexpr const char* TransactionIdKey = "transaction_id";
  static const PassthroughDataKeySchema PurchaseRequestKeySchema;

  PurchaseRequestLegacySerializer(std::shared_ptr<IOServiceBase> ioService, std::string storageKey)
      : ioService_(std::move(ioService)), storageKey_(std::move(storageKey)) {}

  std::optional<PassthroughDataLoadResult> Load() override;
  bool Exists() override { return ioService_->Exists(storageKey_, ""); }
  void Delete() override { ioService_->Delete(storageKey_, ""); }

 private:
  std::shared_ptr<IOServiceBase> ioService_;
  std::string storageKey_;
};

}  // namespace kavrik::payments
