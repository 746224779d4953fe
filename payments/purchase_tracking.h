// The count events the purchase library tracks: one LogCount under a counter with a five-level
// taxonomy and an attribute. The tracking client (the kit's track service) carries it out; its
// result is of no interest to the library, so none is returned.
//
// Implementations may be called from the main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "payments/map_fields.h"

namespace kavrik::payments {

struct Taxonomy {
  Text kingdom;
  Text phylum;
  Text clazz;
  Text family;
  Text genus;
  friend bool operator==(const Taxonomy&, const Taxonomy&) = default;
};

class IPurchaseTracker {
 public:
  virtual ~IPurchaseTracker() = default;
  virtual void LogCount(const std::string& counter, std::optional<std::int64_t> value,
                        const Taxonomy& taxonomy, const Text& attribute) = 0;
};

}  // namespace kavrik::payments
