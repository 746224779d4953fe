// The batch operations of TrackServiceJson: LogBatch (calls) and LogEvents (events) group their
// records by batch uuid into one body and read the per-batch, per-record answer; both are one
// sender told apart by their kind. LogEvent is LogEvents of one event.
#include "kit/track/track_service_json.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/json/json.h"
#include "core/util/time_util.h"
#include "kit/common/service_utils.h"
#include "kit/track/track_service_constants.h"
#include "kit/track/track_service_json_support.h"

namespace kavrik::kit::track {

// The names the parts share (track_service_json_support.h).
using namespace track_service_json;

namespace {

std::int64_t IntOr(const JsonObject& object, std::string_view key, std::int64_t fallback, bool required,
                   const std::string& missing) {
  const JsonValue* value = object.Find(key);
  if (value == nullptr) {
    if (required) throw TrackParseError(missing);
    return fallback;
  }
  if (const std::int64_t* number = value->GetIf<std::int64_t>()) return *number;
  throw TrackParseError(missing);
}

std::string StringOr(const JsonObject& object, std::string_view key, bool required,
                     const std::string& missing) {
  const JsonValue* value = object.Find(key);
  if (value == nullptr) {
    if (required) throw TrackParseError(missing);
    return {};
  }
  if (const std::string* text = value->GetIf<std::string>()) return *text;
  throw TrackParseError(missing);
}

struct RecordAnswer {
  std::int32_t errorCode = 0;
  std::string errorMsg;
  std::int32_t httpCode = 0;
};

struct BatchAnswer {
  std::int32_t httpCode = 0;
  std::int32_t errorCode = 0;
  std::string errorMsg;
  std::map<std::int64_t, RecordAnswer> records;
};

// The texts of a batch answer's parse failures; the events answer names itself apart.
struct BatchTexts {
  std::string top;
  std::string topList;
  std::string batch;
  std::string batchList;
  std::string record;
};

const BatchTexts kLogBatchTexts{
    "Unable to parse logBatch response json. Null content",
    "Unable to parse logBatch response json. Parsing 'batchResults[]' key failed. ",
    "Unable to parse logBatch batch response json. Null content",
    "Unable to parse logBatch batch response json. Parsing 'records[]' key failed. ",
    "Unable to parse logBatch batch record response json. Null content"};
const BatchTexts kLogEventsTexts{
    "Unable to parse logEvents response json. Null content",
    "Unable to parse logEvents response json. Parsing 'batchResults[]' key failed. ",
    "Unable to parse logBatch/logEvents batch response json. Null content",
    "Unable to parse logEvents batch response json. Parsing 'records[]' key failed. ",
    "Unable to parse logEvents batch record response json. Null content"};

std::int32_t ToInt32(std::int64_t value) { return static_cast<std::int32_t>(value); }

RecordAnswer ParseRecord(const JsonValue& value, const BatchTexts& texts, bool events, std::int64_t& index) {
  const JsonObject* object = value.GetIf<JsonObject>();
  if (object == nullptr) throw TrackParseError(texts.record);
  index = IntOr(*object, K::Index, 0, true, texts.record);
  RecordAnswer record;
  record.errorCode = ToInt32(IntOr(*object, K::ErrorCode, 0, false, texts.record));
  record.errorMsg = StringOr(*object, K::ErrorMsg, false, texts.record);
  if (events) record.httpCode = ToInt32(IntOr(*object, K::HttpCode, 0, false, texts.record));
  return record;
}

std::pair<std::string, BatchAnswer> ParseBatch(const JsonValue& value, const BatchTexts& texts, bool events) {
  const JsonObject* object = value.GetIf<JsonObject>();
  if (object == nullptr) throw TrackParseError(texts.batch);
  BatchAnswer batch;
  const std::string uuid = StringOr(*object, K::BatchUuid, true, texts.batch);
  batch.httpCode = ToInt32(IntOr(*object, K::HttpCode, 0, false, texts.batch));
  batch.errorCode = ToInt32(IntOr(*object, K::ErrorCode, 0, false, texts.batch));
  batch.errorMsg = StringOr(*object, K::ErrorMsg, false, texts.batch);
  // Records are required at 200; an events answer below 400 may also carry them.
  const JsonValue* records = object->Find(K::Records);
  const bool read = batch.httpCode == 200 || (events && batch.httpCode < 400 && records != nullptr);
  if (!read) return {uuid, std::move(batch)};
  try {
    const auto* list = records != nullptr ? records->GetIf<JsonValue::List>() : nullptr;
    if (list == nullptr) throw TrackParseError(texts.record);
    for (const JsonValue& item : *list) {
      std::int64_t index = 0;
      RecordAnswer record = ParseRecord(item, texts, events, index);
      if (!batch.records.emplace(index, std::move(record)).second) {
        throw TrackParseError("An item with the same key has already been added. Key: " +
                              std::to_string(index));
      }
    }
  } catch (const TrackParseError& e) {
    throw TrackParseError(texts.batchList + e.what());
  }
  return {uuid, std::move(batch)};
}

std::map<std::string, BatchAnswer> ParseBatches(const std::string& text, const BatchTexts& texts,
                                                bool events) {
  const JsonValue parsed = core::Json::Deserialize(text);
  const JsonObject* object = parsed.GetIf<JsonObject>();
  if (object == nullptr) throw TrackParseError(texts.top);
  IntOr(*object, K::Batches, 0, true, texts.top);
  std::map<std::string, BatchAnswer> batches;
  const JsonValue* results = object->Find(K::BatchResults);
  if (results == nullptr) return batches;
  try {
    const auto* list = results->GetIf<JsonValue::List>();
    if (list == nullptr) throw TrackParseError(texts.batch);
    for (const JsonValue& item : *list) {
      auto [uuid, batch] = ParseBatch(item, texts, events);
      if (!batches.emplace(uuid, std::move(batch)).second) {
        throw TrackParseError("An item with the same key has already been added. Key: " + uuid);
      }
    }
  } catch (const TrackParseError& e) {
    throw TrackParseError(texts.topList + e.what());
  }
  return batches;
}

}  // namespace

// --- lists of records grouped by batch: logBatch (calls) and events (events) ---

namespace {

using BatchGroups = std::vector<std::pair<std::string, std::vector<std::string>>>;

void AddRecord(BatchGroups& groups, const std::string& uuid, std::string record) {
  auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == uuid; });
  if (group == groups.end()) group = groups.insert(groups.end(), {uuid, {}});
  group->second.push_back(std::move(record));
}

// The types of one kind: its entry, the send's result and error, and the result of one entry.
template <typename E, typename R, typename Err, typename EntryError>
struct BatchKind {
  using Entry = E;
  using Outcome = core::Result<R, Err>;
  using Error = Err;
  using Result = R;
  using EntryResult = core::Result<EntryError>;
};

}  // namespace

// What tells the two kinds of batch send apart: the entry, how it is stamped and named, the
// endpoint, and how a batch's and a record's answer become an entry's result.
struct TrackServiceJson::CallBatches
    : BatchKind<TrackCallPtr, LogBatchResult, LogBatchError, LogBatchCallError> {
  static constexpr std::string_view kPath = "/track/logBatch";
  static constexpr std::string_view kTrace = "LogBatch called with {0} batches.";
  static constexpr bool kEvents = false;
  static const BatchTexts& Texts() { return kLogBatchTexts; }

  // Anything but a valid JSON call is a fault of the caller.
  static bool Accept(const Entry& call) {
    const auto* json = dynamic_cast<const JsonTrackCall*>(call.get());
    if (json == nullptr || !json->IsValid())
      throw std::invalid_argument("Only valid JsonTrackCall can be sent.");
    return true;
  }
  static const TrackCallBase* CallOf(const Entry& call) { return call.get(); }
  static void Stamp(const Entry& call, const std::string& uuid, std::int32_t& next) {
    if (call->BatchUuid() && !call->BatchUuid()->empty()) return;
    call->SetBatchUuid(uuid);
    call->SetBatchIndex(next++);
  }
  static std::string Name(const Entry& call) { return call->TrackType(); }
  static std::string Uuid(const Entry& call) { return call->BatchUuid().value_or(std::string()); }
  static std::int32_t Index(const Entry& call) { return call->BatchIndex(); }
  // Only a batch answered with 200 carries record answers.
  static EntryResult Judge(const BatchAnswer& batch, const RecordAnswer* record) {
    if (batch.httpCode != 200) {
      return EntryResult::Error(static_cast<LogBatchCallError>(batch.errorCode), batch.errorMsg);
    }
    if (record == nullptr) return EntryResult::Success();
    return EntryResult::Error(static_cast<LogBatchCallError>(record->errorCode), record->errorMsg);
  }
};

struct TrackServiceJson::EventBatches
    : BatchKind<TrackEventPtr, LogEventsResult, LogEventsError, TrackEventError> {
  static constexpr std::string_view kPath = "/track/events";
  static constexpr std::string_view kTrace = "LogEvents called with {0} batches.";
  static constexpr bool kEvents = true;
  static const BatchTexts& Texts() { return kLogEventsTexts; }

  static bool Accept(const Entry& entry) { return dynamic_cast<TrackEvent*>(entry.get()) != nullptr; }
  static const TrackCallBase* CallOf(const Entry& entry) { return entry->TrackCall().get(); }
  static void Stamp(const Entry& entry, const std::string& uuid, std::int32_t& next) {
    auto& event = static_cast<TrackEvent&>(*entry);
    if (event.BatchUuid().empty() || event.BatchIndex() < 0) event.BatchUuidAndIndex(uuid, next++);
  }
  static std::string Name(const Entry& entry) {
    return entry->EventVersion().empty() ? entry->EventName()
                                         : entry->EventName() + "." + entry->EventVersion();
  }
  static std::string Uuid(const Entry& entry) { return entry->BatchUuid(); }
  static std::int32_t Index(const Entry& entry) { return entry->BatchIndex(); }
  // A batch below 400 may still carry record answers; a record below 400 may be retried.
  static EntryResult Judge(const BatchAnswer& batch, const RecordAnswer* record) {
    if (batch.httpCode >= 400)
      return EntryResult::Error(TrackEventError(batch.errorCode, batch.errorMsg, false));
    if (record == nullptr) return EntryResult::Success();
    return EntryResult::Error(TrackEventError(record->errorCode, record->errorMsg, record->httpCode < 400));
  }
};

template <typename Kind>
platform::Task<typename Kind::Outcome> TrackServiceJson::SendBatches(
    const std::optional<std::vector<typename Kind::Entry>>& entries) {
  using Outcome = typename Kind::Outcome;
  using Task = platform::Task<Outcome>;
  const auto failed = [](std::string_view message, Info inner = nullptr, std::exception_ptr e = nullptr) {
    return Task::FromResult(
        Outcome::Error(typename Kind::Error(false), std::string(message), std::move(inner), std::move(e)));
  };
  if (!entries || serviceClient_ == nullptr) return failed(kPreconditionFailed);
  try {
    const std::string uuid = guidSource_->NewGuid();
    std::int32_t nextIndex = 0;
    // Groups in order of first appearance; each holds the record texts of its entries.
    BatchGroups groups;
    for (const auto& entry : *entries) {
      if (!Kind::Accept(entry)) return failed(kPreconditionFailed);
      RaiseGenerated(Kind::CallOf(entry));
      Kind::Stamp(entry, uuid, nextIndex);
      JsonFragment record;
      WriteRecordStart(record, entry->SerializeData());
      record.Put(K::VtrackEvent, std::string_view(Kind::Name(entry)));
      record.Put(K::Index, Kind::Index(entry));
      if (IsHeartbeat(Kind::CallOf(entry))) record.Put(K::Phylum, core::TimeUtil::CurrentTimestamp());
      record.ObjectEnd();
      AddRecord(groups, Kind::Uuid(entry), record.ToString());
    }
    const auto body = BatchBody(groups);
    if (!body) return failed("Failed to write standard properties to service request");
    Log::Trace(Kind::kTrace, entries->size());
    return Post(Kind::kPath, *body).ContinueWith([sent = *entries](const StringTask& done) {
      return ServiceUtils::ExtractResponse(
          done.Result(),
          [&sent](const std::string& text) {
            const auto batches = ParseBatches(text, Kind::Texts(), Kind::kEvents);
            std::vector<typename Kind::EntryResult> results;
            results.reserve(sent.size());
            for (const auto& entry : sent) {
              const auto batch = batches.find(Kind::Uuid(entry));
              if (batch == batches.end()) {
                results.push_back(Kind::EntryResult::Success());
                continue;
              }
              const auto record = batch->second.records.find(Kind::Index(entry));
              results.push_back(Kind::Judge(
                  batch->second, record != batch->second.records.end() ? &record->second : nullptr));
            }
            return Outcome::Success(Kind::Result::Success(std::move(results)));
          },
          [](Info error, bool retryable) {
            // An unreadable answer comes here as not retryable.
            return Outcome::Error(typename Kind::Error(retryable), "Failed to extract response",
                                  std::move(error));
          });
    });
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return failed(kExceptionThrown, nullptr, std::current_exception());
  }
}

TrackServiceJson::BatchTask TrackServiceJson::LogBatch(const CallList& trackCalls) {
  return SendBatches<CallBatches>(trackCalls);
}

TrackServiceJson::EventsTask TrackServiceJson::LogEvents(const EventList& trackEvents) {
  return SendBatches<EventBatches>(trackEvents);
}

TrackServiceJson::EventTask TrackServiceJson::LogEvent(const TrackEventPtr& trackEvent) {
  const auto unknown = [](std::optional<std::string> message, std::exception_ptr e) {
    return core::Result<TrackEventError>::Error(TrackEventError::UnknownTrackEventError(), std::move(message),
                                                nullptr, std::move(e));
  };
  try {
    if (trackEvent != nullptr) {
      Log::Trace("LogEvent called with eventName: {0}, eventVersion: {1}", trackEvent->EventName(),
                 trackEvent->EventVersion());
    }
    return LogEvents(std::vector<TrackEventPtr>{trackEvent}).ContinueWith([unknown](const EventsTask& done) {
      const LogEventsOutcome& outcome = done.Result();
      if (outcome.IsSuccessful() && !outcome.SuccessValue().EventResults().empty()) {
        return outcome.SuccessValue().EventResults().front();
      }
      const auto info = outcome.IsSuccessful() ? nullptr : outcome.ErrorInfo();
      const bool threw = info && info->Exception() != nullptr;
      return threw ? unknown(std::string(kExceptionThrown), info->Exception())
                   : unknown(std::nullopt, nullptr);
    });
  } catch (...) {
    Log::Error(std::current_exception(), kExceptionThrown);
    return EventTask::FromResult(unknown(std::string(kExceptionThrown), std::current_exception()));
  }
}

std::optional<std::string> TrackServiceJson::BatchBody(const BatchGroups& groups) {
  JsonFragment request;
  request.ObjectBegin(0);
  request.ObjectKey(K::Batches);
  request.ArrayBegin(0);
  for (const auto& [id, records] : groups) {
    request.ObjectBegin(0);
    request.Put(K::BatchUuid, std::string_view(id));
    request.ObjectKey(K::Records);
    request.ArrayBegin(0);
    for (const auto& record : records) request.WriteSerialized(record);
    request.ArrayEnd();
    request.ObjectEnd();
  }
  request.ArrayEnd();
  if (!WriteStandardProps(request)) return std::nullopt;
  WriteAppLoadId(request);
  request.ObjectEnd();
  return request.ToString();
}

}  // namespace kavrik::kit::track
