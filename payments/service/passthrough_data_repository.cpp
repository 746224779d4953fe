/*
 * Keeps pending purchase records and the transaction id tied to each request in two ordered lists,
 * and writes both as one JSON document after a change. Construction loads that document and then
 * merges in records from an older storage format, which are deleted once the merged state is
 * saved. Both lists are keyed by request id, and an association is accepted only for a request
 * whose record is held. Look-ups are answered from memory and return copies. A stored document
 * that exists but cannot be read sets unreadableStored_, which makes the next save move it aside
 * before writing.
 */
#include "payments/service/passthrough_data_repository.h"

#include <algorithm>
#include <exception>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/result/preconditions.h"
#include "core/util/collections_util.h"
#include "core/util/event.h"

namespace kavrik::payments {
namespace {

using core::JsonObject;
using core::JsonValue;

core::logging::LoggerBase& Logger() { return core::Log<PassthroughDataRepository>::Instance(); }

// A linear scan that gives null for an unknown key. The pointer leads into the list, so it must
// not be kept across a change of that list.
template <typename V>
const V* Find(const KeyedList<V>& list, const std::string& key) {
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == key; });
  return it != list.end() ? &it->second : nullptr;
}

// Replaces the value in place (keeping its position) or appends it.
template <typename V>
void Put(KeyedList<V>& list, const std::string& key, V value) {
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == key; });
  if (it != list.end()) {
    it->second = std::move(value);
  } else {
    list.emplace_back(key, std::move(value));
  }
}

template <typename V>
bool Erase(KeyedList<V>& list, const std::string& key) {
  return std::erase_if(list, [&](const auto& entry) { return entry.first == key; }) > 0;
}

// The parsed document, or none with the parse error when the text is not JSON.
JsonValue ParseDocument(const std::string& text, std::exception_ptr& error) {
  try {
    return core::Json::Deserialize(text);
  } catch (...) {
    // The empty value returned with the error fails the callers' GetIf test just as JSON of the
    // wrong type does, so one check covers both.
    error = std::current_exception();
    return JsonValue();
  }
}

// Tolerates a result without error info, so it can be used directly in a log call.
std::string MessageOf(const core::Result<PassthroughData, std::exception_ptr>& result) {
  const auto error = result.ErrorInfo();
  return error ? error->Message() : std::string();
}

}  // namespace

PassthroughDataRepository::PassthroughDataRepository(
    std::shared_ptr<IOServiceBase> ioService, std::string storageKey,
    const std::shared_ptr<IPurchaseRequestLegacySerializer>& legacySerializer)
    : ioService_(std::move(ioService)), storageKey_(std::move(storageKey)) {
  // Without a service the repository stays empty and Save() answers false; nothing later
  // dereferences the null pointer.
  if (!core::Preconditions::NotNull(this->ioService_, "ioService")) return;
  // Load() gives none both for an absent document and for an unreadable one. The Exists() call in
  // the next branch tells them apart, since only the second must be protected from being
  // overwritten.
  if (std::optional<PassthroughDataLoadResult> loaded = Load()) {
    cachedPassthroughData_ = std::move(loaded->PassthroughDataSet);
    associated_ = std::move(loaded->AssociatedSet);
  } else if (!this->ioService_->Exists(this->storageKey_, storageExtensionName)) {
    Logger().Info(
        "PassthroughDataRepository - unable to load. Data doesn't exist in storage. key={0}, extension={1}",
        this->storageKey_, storageExtensionName);
  } else {
    unreadableStored_ = true;
  }
  // Runs after the stored document is in memory, because Merge weighs each older record against
  // the one held. If the merged state cannot be saved, the older data stay and are merged again at
  // the next construction.
  if (legacySerializer && legacySerializer->Exists()) {
    if (std::optional<PassthroughDataLoadResult> legacy = legacySerializer->Load()) {
      // The older data are the only copy until the merged document is on disk.
      if (Merge(legacy->PassthroughDataSet, legacy->AssociatedSet)) legacySerializer->Delete();
    }
  }
}

// The unreadable document keeps its bytes under a new name, for support to recover by hand.
bool PassthroughDataRepository::MoveUnreadableAside() {
  // For the key "requests" the names tried are "requests.unreadable", then "requests.unreadable-1"
  // up to "requests.unreadable-99", 100 in all.
  constexpr int kMaxNames = 100;
  for (int n = 0; n < kMaxNames; ++n) {
    const std::string aside =
        storageKey_ + ".unreadable" + (n == 0 ? std::string() : "-" + std::to_string(n));
    // A taken name holds a document moved aside earlier, which must survive too.
    if (ioService_->Exists(aside, storageExtensionName)) continue;
    // Stops instead of trying the next name: this one was free, so the storage itself refused the
    // move.
    if (!ioService_->Move(storageKey_, aside, storageExtensionName)) break;
    Logger().Warn("PassthroughDataRepository - the unreadable stored requests were moved to {0}",
                  ioService_->GenerateStorageId(aside, storageExtensionName));
    // Cleared only after a successful move. Until then each save tries again and is refused if the
    // move fails.
    unreadableStored_ = false;
    return true;
  }
  Logger().Error(
      "PassthroughDataRepository - the unreadable stored requests could not be moved aside; "
      "nothing is saved over them");
  return false;
}

std::optional<PassthroughDataLoadResult> PassthroughDataRepository::Load() {
  if (!ioService_ || !ioService_->Exists(storageKey_, storageExtensionName)) return std::nullopt;
  const LoadResult text = ioService_->LoadString(storageKey_, storageExtensionName);
  // Not logged here, since both I/O services log a failed load themselves.
  if (!text.IsSuccessful()) return std::nullopt;
  std::exception_ptr parseError;
  const JsonValue document = ParseDocument(text.SuccessValue(), parseError);
  const JsonObject* root = document.GetIf<JsonObject>();
  const JsonObject* records =
      root ? core::CollectionsUtil::GetDictionary(*root, passthroughDataKey) : nullptr;
  // The records object is required, and without it the whole document counts as unreadable.
  // parseError is null when the text was valid JSON of the wrong shape.
  if (records == nullptr) {
    Logger().Error(parseError, "json is malformed: {0}, code=passthrough_data_load_failed",
                   text.SuccessValue());
    return std::nullopt;
  }
  PassthroughDataLoadResult result;
  for (const auto& [name, value] : *records) {
    const JsonObject* map = value.GetIf<JsonObject>();
    const auto record = map ? PassthroughData::FromJsonDict(*map, nullptr)
                            : core::Result<PassthroughData, std::exception_ptr>::Error(
                                  nullptr, std::string("The stored record is not a JSON object."));
    if (!record.IsSuccessful()) {
      Logger().Warn("Failed to load PassthroughData due to parsing issues. {0}", MessageOf(record));
      // One bad record costs only itself; the rest of the document still loads.
      continue;
    }
    // The key is the name in the document, which Save() writes from the request id.
    Put(result.PassthroughDataSet, name, record.SuccessValue());
  }
  for (const auto& [requestId, value] : core::CollectionsUtil::GetDictionaryOrDefault(*root, associatedKey)) {
    // A value that is not text, such as the JSON null that Save() writes for a request without a
    // transaction, loads as none. A document without the associations object is accepted as having
    // none.
    const std::string* transactionId = value.GetIf<std::string>();
    Put(result.AssociatedSet, requestId,
        transactionId ? std::optional<std::string>(*transactionId) : std::nullopt);
  }
  return result;
}

bool PassthroughDataRepository::Save() {
  if (!ioService_) return false;
  // Must come before the write, which would otherwise replace the unreadable document under the
  // same key.
  if (unreadableStored_ && !MoveUnreadableAside()) return false;
  JsonObject records;
  for (const auto& [requestId, record] : cachedPassthroughData_)
    records.Set(requestId, record.ToJsonDictionary(nullptr));
  JsonObject associations;
  for (const auto& [requestId, transactionId] : associated_) {
    // None becomes JSON null, so the request keeps its entry and Load() restores it as none.
    associations.Set(requestId, transactionId ? JsonValue(*transactionId) : JsonValue());
  }
  const JsonObject document{{passthroughDataKey, std::move(records)},
                            {associatedKey, std::move(associations)}};
  const bool saved =
      ioService_->SaveString(storageKey_, core::Json::Serialize(JsonValue(document)), storageExtensionName);
  // The change stays in memory after a failure. Since each save writes the complete state, the
  // next successful one makes up for it.
  if (!saved) Logger().Warn("PassthroughDataRepository - Saving Failed");
  return saved;
}

bool PassthroughDataRepository::Merge(const PassthroughRecords& records,
                                      const TransactionAssociations& associations) {
  for (const auto& [key, record] : records) {
    const PassthroughData* held = Find(cachedPassthroughData_, key);
    // The incoming record wins only when it is more complete. If both have their ids but only the
    // incoming one has an item, the comparison gives 1 and it replaces the held one; if both are
    // complete it gives 0 and the held one stays.
    if (held == nullptr || ComparePassthroughData(record, *held) > 0)
      Put(cachedPassthroughData_, key, record);
  }
  for (const auto& [requestId, transactionId] : associations) {
    // Associations without a record are passed over here without the warning InternalAssociate
    // would log. Saving is switched off for each call because one save follows the loop.
    if (transactionId && Find(cachedPassthroughData_, requestId))
      InternalAssociate(requestId, *transactionId, false);
  }
  return Save();
}

// Ranks by completeness: product id first, then request id, then item, and the first rule on which
// the records differ decides. A record with only a product id beats one with a request id and an
// item but no product id. Zero means equally complete, not equal in content.
int PassthroughDataRepository::ComparePassthroughData(const PassthroughData& a, const PassthroughData& b) {
  const std::pair<bool, bool> rules[] = {{!a.ProductId.empty(), !b.ProductId.empty()},
                                         {!a.PurchaseRequestId.empty(), !b.PurchaseRequestId.empty()},
                                         {a.PurchasableItem != nullptr, b.PurchasableItem != nullptr}};
  for (const auto& [aHas, bHas] : rules) {
    if (aHas != bHas) return aHas ? 1 : -1;
  }
  return 0;
}

bool PassthroughDataRepository::InternalAssociate(const std::string& requestId,
                                                  const std::string& transactionId, bool save) {
  if (!Find(cachedPassthroughData_, requestId)) {
    Logger().Warn(
        "Unable to associate transaction with passthrough data because passthrough data doesn't exist. "
        "transactionId={0}, purchaseRequestId={1}",
        transactionId, requestId);
    return false;
  }
  // Moves a transaction from its earlier request to the new one. With "r1" tied to "t1",
  // associating "r2" with "t1" drops the entry of "r1", so a search for "t1" finds "r2". Entries
  // holding none never match here.
  const auto earlier = std::find_if(associated_.begin(), associated_.end(),
                                    [&](const auto& entry) { return entry.second == transactionId; });
  if (earlier != associated_.end()) associated_.erase(earlier);
  Put(associated_, requestId, std::optional<std::string>(transactionId));
  // Merge passes false to batch its changes, and true then means only that memory was updated.
  return save ? Save() : true;
}

// A record with the same request id is replaced in its position, and a transaction already
// associated with that id stays associated.
bool PassthroughDataRepository::Add(const PassthroughData& data) {
  Put(cachedPassthroughData_, data.PurchaseRequestId, data);
  return Save();
}

bool PassthroughDataRepository::Remove(const std::string& requestId) {
  if (!core::Preconditions::NotNullOrEmpty(requestId, "requestId")) return false;
  // An unknown id is reported through the precondition check and answers false without writing
  // anything.
  if (!core::Preconditions::True(Find(cachedPassthroughData_, requestId) != nullptr,
                                 "No PassthroughData held for requestId={0}", requestId)) {
    return false;
  }
  Erase(cachedPassthroughData_, requestId);
  // The association goes with its record, otherwise a transaction id would point to a request no
  // longer held.
  Erase(associated_, requestId);
  return Save();
}

bool PassthroughDataRepository::Remove(const std::vector<PassthroughData>& records,
                                       const RemoveHandler& onRemove) {
  bool removed = false;
  for (const PassthroughData& record : records) {
    // Passes over records not held, including a repeat of an id within the argument, so the
    // handler runs once for it.
    if (!Find(cachedPassthroughData_, record.PurchaseRequestId)) continue;
    // Called before the erase, so the handler can still look up the record and its transaction id.
    // It receives the caller's record, which may differ from the held one in fields other than the
    // request id.
    core::EventsUtil::SafeInvoke<const PassthroughData&>(onRemove, &Logger(), record);
    Erase(cachedPassthroughData_, record.PurchaseRequestId);
    Erase(associated_, record.PurchaseRequestId);
    removed = true;
  }
  // One save covers the whole batch. False means either that nothing was removed, in which case
  // nothing is written, or that the save failed.
  return removed && Save();
}

bool PassthroughDataRepository::Associate(const std::string& requestId, const std::string& transactionId) {
  return InternalAssociate(requestId, transactionId, true);
}

std::optional<PassthroughData> PassthroughDataRepository::FindByPurchaseRequestId(
    const std::string& requestId) const {
  if (requestId.empty()) return std::nullopt;
  const PassthroughData* held = Find(cachedPassthroughData_, requestId);
  // Returns a copy, which stays valid when the list changes later.
  return held ? std::optional<PassthroughData>(*held) : std::nullopt;
}

std::optional<PassthroughData> PassthroughDataRepository::FindByTransactionId(
    const std::string& transactionId) const {
  if (transactionId.empty()) return std::nullopt;
  for (const auto& [requestId, associatedId] : associated_) {
    // An entry holding none is unequal to any text, so requests still waiting for a transaction
    // are skipped.
    if (associatedId != transactionId) continue;
    // An association whose record is missing does not end the search; later entries are still
    // tried.
    if (const PassthroughData* held = Find(cachedPassthroughData_, requestId)) return *held;
  }
  return std::nullopt;
}

std::optional<std::string> PassthroughDataRepository::GetAssociated(const std::string& requestId) const {
  if (requestId.empty()) return std::nullopt;
  const std::optional<std::string>* transactionId = Find(associated_, requestId);
  // None covers both an unknown request and a known one without a transaction, so callers cannot
  // tell these apart.
  return transactionId ? *transactionId : std::nullopt;
}

// The first match in list order wins. Put replaces in place, so updating a record does not change
// its rank. The matcher runs while the list is being walked, so it must not add or remove records.
std::optional<PassthroughData> PassthroughDataRepository::Select(const Matcher& matcher) const {
  for (const auto& [requestId, record] : cachedPassthroughData_) {
    if (matcher(record, GetAssociated(requestId))) return record;
  }
  return std::nullopt;
}

// Gives copies in list order, so the result can be passed to Remove, which changes the list behind
// it.
std::vector<PassthroughData> PassthroughDataRepository::SelectMany(const Matcher& matcher) const {
  std::vector<PassthroughData> selected;
  for (const auto& [requestId, record] : cachedPassthroughData_) {
    if (matcher(record, GetAssociated(requestId))) selected.push_back(record);
  }
  return selected;
}

// Differs from the default schema in the keys for the start time and the item. The names must
// match data written earlier, so they are fixed.
const PassthroughDataKeySchema PurchaseRequestLegacySerializer::PurchaseRequestKeySchema{
    "request_id", "product_id", "start_time_8601", "metadata", "purchasable_item"};

std::optional<PassthroughDataLoadResult> PurchaseRequestLegacySerializer::Load() {
  auto& log = core::Log<PurchaseRequestLegacySerializer>::Instance();
  // The older data lie under the bare key, hence the empty extension.
  const LoadResult text = ioService_->LoadString(storageKey_, "");
  if (!text.IsSuccessful()) return std::nullopt;
  std::exception_ptr parseError;
  const JsonValue document = ParseDocument(text.SuccessValue(), parseError);
  const JsonValue::List* elements = document.GetIf<JsonValue::List>();
  // The older format is a list, not an object. With none returned, the repository neither merges
  // nor deletes, so the older data stay where they are.
  if (elements == nullptr) return std::nullopt;
  PassthroughDataLoadResult result;
  for (const JsonValue& element : *elements) {
    const JsonObject* map = element.GetIf<JsonObject>();
    if (map == nullptr) {
      log.Warn(
          "Failed to load legacy Purchase Requests due to the data not being a JSON Dictionary. "
          "dropped_data={0}",
          core::Json::Serialize(element));
      continue;
    }
    const auto record = PassthroughData::FromJsonDict(*map, &PurchaseRequestKeySchema);
    if (!record.IsSuccessful()) {
      log.Warn("Failed to load legacy Purchase Requests due to parsing issues. {0}", MessageOf(record));
      continue;
    }
    const PassthroughData& data = record.SuccessValue();
    // The first record with an id wins here, unlike with Put, where the last would. The check also
    // keeps keys unique for the plain appends below.
    if (Find(result.PassthroughDataSet, data.PurchaseRequestId)) {
      log.Warn("Loaded mutliple legacy Purchase Requests with the same Id. dropped_data={0}",
               core::Json::Serialize(element));
      continue;
    }
    result.PassthroughDataSet.emplace_back(data.PurchaseRequestId, data);
    // The older format keeps the transaction id inside the record itself. An empty one counts as
    // no association, so no entry is made for it.
    const Text transactionId = ReadText(*map, TransactionIdKey);
    if (transactionId && !transactionId->empty())
      result.AssociatedSet.emplace_back(data.PurchaseRequestId, transactionId);
  }
  // A valid list without usable records gives empty sets rather than none, so the repository still
  // goes on to merge and, once saved, delete the older data.
  return result;
}

}  // namespace kavrik::payments
