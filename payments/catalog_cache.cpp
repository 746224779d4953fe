/*
 * Converts a CachedCatalog to and from JSON text, and keeps that text in a file or in preferences.
 * JsonCatalogSerializerCommon holds the shared steps: Load checks for presence, reads, parses and
 * converts; Save converts, serializes and writes. The concrete serializers supply just the
 * presence check, the read and the write, and may throw from the last two, since Load and Save
 * turn exceptions there into error results.
 */
#include "payments/catalog_cache.h"

#include <system_error>

#include "core/json/json.h"
#include "core/logging/log.h"
#include "core/storage/storage_profiler.h"
#include "core/text/format.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "core/util/time_util.h"
#include "payments/whole_file.h"

namespace kavrik::payments {

namespace {

using core::JsonObject;
using core::JsonValue;

}  // namespace

// Builds text for logs: no items give "[ ]", and a single item a gives "[ { a } ]". A timestamp
// that cannot be formatted becomes empty text.
std::string CachedCatalog::ToString() const {
  std::string items = "[ ";
  for (const auto& item : Items) items += "{ " + item.ToString() + " } ";
  items += "]";
  return core::Format("[Items={0}, CatalogTimestamp={1}]", items,
                      core::FormatDateTime(CatalogTimestamp).value_or(std::string()));
}

CatalogLoadResult JsonCatalogSerializerCommon::Load() {
  core::Log<JsonCatalogSerializerCommon>::Trace("Entered JsonCatalogSerializerCommon.Load()");
  if (!IsCatalogPresent()) {
    return CatalogLoadResult::Error(CatalogSerializerError::NoCacheFound, "No cache found for the catalog.");
  }
  try {
    // The parsed value must stay alive through the whole conversion, because document and entries
    // below refer into it.
    const JsonValue parsed = core::Json::Deserialize(ReadCatalog());
    const auto* document = parsed.GetIf<JsonObject>();
    if (document == nullptr) throw core::InvalidOperationException("The catalog cache is not a JSON object.");
    // The timestamp and the list are both mandatory: if either lookup throws, the entire load
    // fails, and no partly filled catalogue is returned.
    const std::int64_t seconds = core::CollectionsUtil::GetLongOrThrow(*document, "timestamp");
    const auto& entries = core::CollectionsUtil::GetListOrThrow(*document, "catalog");
    CachedCatalog catalog;
    catalog.Items.reserve(entries.size());
    for (const auto& entry : entries) {
      // An entry that is not a map is passed on as a null pointer. An item that comes back empty
      // is skipped and the rest keep their order, so three entries with an unreadable second give
      // two items. An exception thrown for one item, however, fails the whole load.
      if (auto item = PurchasableItem::FromDictionary(entry.GetIf<JsonObject>())) {
        catalog.Items.push_back(std::move(*item));
      }
    }
    catalog.CatalogTimestamp = core::TimeUtil::TimestampToDateTime(seconds);
    return CatalogLoadResult::Success(std::move(catalog));
  } catch (...) {
    return CatalogLoadResult::Error(CatalogSerializerError::Unknown, "Exception while loading the catalog.",
                                    nullptr, std::current_exception());
  }
}

core::Result<> JsonCatalogSerializerCommon::Save(const CachedCatalog& catalog) {
  core::Log<JsonCatalogSerializerCommon>::Trace("Entered JsonCatalogSerializerCommon.Save() catalog = {0}",
                                                catalog.ToString());
  try {
    JsonValue::List items;
    items.reserve(catalog.Items.size());
    for (const auto& item : catalog.Items) items.emplace_back(item.ToDictionary());
    const JsonObject document{{"timestamp", core::TimeUtil::DateTimeToTimestamp(catalog.CatalogTimestamp)},
                              {"catalog", std::move(items)}};
    // Writing comes last, after every item has been converted and the text is complete, so a
    // failure in conversion leaves the stored catalogue untouched.
    WriteCatalog(core::Json::Serialize(JsonValue(document)));
    return core::Result<>::Success();
  } catch (...) {
    return core::Result<>::Error(core::AnyValue(), std::string("Exception while trying to save the catalog."),
                                 nullptr, std::current_exception());
  }
}

bool FileCatalogSerializer::IsCatalogPresent() {
  std::error_code error;
  // This overload reports a failed check through error instead of throwing. That matters because
  // Load calls it outside its try block.
  return std::filesystem::exists(filePath_, error);
}

std::string FileCatalogSerializer::ReadCatalog() {
  core::Log<FileCatalogSerializer>::Trace("Entered FileCatalogSerializer.ReadCatalog()");
  std::string text = ReadWholeFile(filePath_);
  // The transfer is recorded after the read has succeeded, so a read that throws is not counted;
  // WriteCatalog keeps the same order.
  core::StorageProfiler::RegisterStorageInputTransfer(filePath_.string(), ProfiledSize(text));
  return text;
}

void FileCatalogSerializer::WriteCatalog(const std::string& text) {
  core::Log<FileCatalogSerializer>::Trace(
      "Entered FileCatalogSerializer.WriteCatalog() filepath={0} contents = {1}", filePath_.string(), text);
  WriteWholeFile(filePath_, text);
  core::StorageProfiler::RegisterStorageOutputTransfer(filePath_.string(), ProfiledSize(text));
}

std::string PrefsCatalogSerializer::ReadCatalog() {
  core::Log<PrefsCatalogSerializer>::Trace("Entered PrefsCatalogSerializer.ReadCatalog() prefsKey = {0}",
                                           prefsKey_);
  // A missing value is turned into empty text, so the parser in Load decides what becomes of it.
  return preferences_->GetString(prefsKey_, std::string()).value_or(std::string());
}

void PrefsCatalogSerializer::WriteCatalog(const std::string& text) {
  core::Log<PrefsCatalogSerializer>::Trace(
      "Entered PrefsCatalogSerializer.WriteCatalog() prefsKey = {0} contents = {1}", prefsKey_, text);
  preferences_->SetString(prefsKey_, text);
  // Save has to follow SetString so that it covers the new text.
  preferences_->Save();
}

}  // namespace kavrik::payments
