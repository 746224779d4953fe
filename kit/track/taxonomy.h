// Taxonomy: the five-level classification (kingdom, phylum, class, family, genus) that most track
// calls carry. Each level may be absent; nothing limits lengths or contents. Immutable once built;
// any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace kavrik::kit::track {

class Taxonomy {
 public:
  using Level = std::optional<std::string>;

  Taxonomy(Level kingdom = std::nullopt, Level phylum = std::nullopt, Level clazz = std::nullopt,
           Level family = std::nullopt, Level genus = std::nullopt)
      : kingdom_(std::move(kingdom)),
        phylum_(std::move(phylum)),
        class_(std::move(clazz)),
        family_(std::move(family)),
        genus_(std::move(genus)) {}

  const Level& Kingdom() const { return kingdom_; }
  const Level& Phylum() const { return phylum_; }
  const Level& Class() const { return class_; }
  const Level& Family() const { return family_; }
  const Level& Genus() const { return genus_; }

  friend bool operator==(const Taxonomy&, const Taxonomy&) = default;
  // From 0, each present level in order: hash ^= rotl(hash of level, 2).
  std::size_t GetHashCode() const;
  // "Kingdom = a, Class = c": the present levels joined by ", "; empty when none is present.
  std::string ToString() const;

 private:
  Level kingdom_;
  Level phylum_;
  Level class_;
  Level family_;
  Level genus_;
};

using TaxonomyPtr = std::shared_ptr<const Taxonomy>;

}  // namespace kavrik::kit::track
