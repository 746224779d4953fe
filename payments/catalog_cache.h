// The catalogue cache: the last joined item list and the catalogue's generation time, kept between
// runs as one JSON document {"timestamp": seconds since the Unix epoch, "catalog": [item maps]}.
// FileCatalogSerializer keeps it in a file, PrefsCatalogSerializer under a preferences key.
//
// Load and Save never throw: a missing cache is NoCacheFound, an unreadable one Unknown with the
// exception; an unreadable item is left out. The document is replaced whole at every save (through
// a temporary file for the file cache). Blocking I/O on the calling thread; no locks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/result/result.h"
#include "core/storage/preferences_base.h"
#include "core/text/date_time.h"
#include "core/util/enum_names.h"
#include "payments/purchasable_item.h"

namespace kavrik::payments {

struct CachedCatalog {
  std::vector<PurchasableItem> Items;
  core::DateTime CatalogTimestamp{};

  // "[Items={0}, CatalogTimestamp={1}]".
  std::string ToString() const;
};

enum class CatalogSerializerError : std::int32_t { Unknown = -1, NoCacheFound = -2 };
inline constexpr auto kCatalogSerializerErrorNames = core::MakeEnumTable<CatalogSerializerError>(
    {{CatalogSerializerError::Unknown, "Unknown"}, {CatalogSerializerError::NoCacheFound, "NoCacheFound"}});
constexpr const auto& EnumNamesOf(CatalogSerializerError) { return kCatalogSerializerErrorNames; }

using CatalogLoadResult = core::Result<CachedCatalog, CatalogSerializerError>;

class CatalogSerializerBase {
 public:
  virtual ~CatalogSerializerBase() = default;
  virtual CatalogLoadResult Load() = 0;
  virtual core::Result<> Save(const CachedCatalog& catalog) = 0;
};

class JsonCatalogSerializerCommon : public CatalogSerializerBase {
 public:
  CatalogLoadResult Load() override;
  core::Result<> Save(const CachedCatalog& catalog) override;

  virtual bool IsCatalogPresent() = 0;
  virtual std::string ReadCatalog() = 0;
  virtual void WriteCatalog(const std::string& text) = 0;
};

class FileCatalogSerializer : public JsonCatalogSerializerCommon {
 public:
  explicit FileCatalogSerializer(std::filesystem::path filePath) : filePath_(std::move(filePath)) {}

  bool IsCatalogPresent() override;
  std::string ReadCatalog() override;
  void WriteCatalog(const std::string& text) override;

 private:
  std::filesystem::path filePath_;
};

class PrefsCatalogSerializer : public JsonCatalogSerializerCommon {
 public:
  PrefsCatalogSerializer(std::shared_ptr<core::PreferencesBase> preferences, std::string prefsKey)
      : preferences_(std::move(preferences)), prefsKey_(std::move(prefsKey)) {}

  bool IsCatalogPresent() override { return preferences_->HasKey(prefsKey_); }
  std::string ReadCatalog() override;
  void WriteCatalog(const std::string& text) override;

 private:
  std::shared_ptr<core::PreferencesBase> preferences_;
  std::string prefsKey_;
};

}  // namespace kavrik::payments
