// The analytics adapters' own taxonomy record and the package's abstract track base.
//
// Taxonomy: the five levels of a tracked fact. Its only constructor takes the ParamEnforcer marker
// first, so a call site has to spell UseNamedParameters before the texts and cannot pass them by
// position by accident. The track service keeps its own taxonomy (track::Taxonomy), which is what
// the reports send; this record is the adapters' value for code that wants one apart from the
// track service. A plain value; any thread.
//
// TrackSoxServiceBase: the abstract base the package names for a track service of its own; it adds
// nothing to the track service contract.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace kavrik::kit::analytics::adapters {

enum class ParamEnforcer : std::int32_t { UseNamedParameters = 0 };

class Taxonomy {
 public:
  Taxonomy(ParamEnforcer /*enforcer*/, std::optional<std::string> kingdom = std::nullopt,
           std::optional<std::string> phylum = std::nullopt, std::optional<std::string> klass = std::nullopt,
           std::optional<std::string> family = std::nullopt, std::optional<std::string> genus = std::nullopt)
      : Kingdom(std::move(kingdom)),
        Phylum(std::move(phylum)),
        Class(std::move(klass)),
        Family(std::move(family)),
        Genus(std::move(genus)) {}

  std::optional<std::string> Kingdom;
  std::optional<std::string> Phylum;
  std::optional<std::string> Class;
  std::optional<std::string> Family;
  std::optional<std::string> Genus;
};

class TrackSoxServiceBase {
 public:
  virtual ~TrackSoxServiceBase() = 0;

 protected:
  TrackSoxServiceBase() = default;
  TrackSoxServiceBase(const TrackSoxServiceBase&) = default;
  TrackSoxServiceBase& operator=(const TrackSoxServiceBase&) = default;
};

inline TrackSoxServiceBase::~TrackSoxServiceBase() = default;

}  // namespace kavrik::kit::analytics::adapters
