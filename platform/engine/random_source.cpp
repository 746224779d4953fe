/*
 * Holds the process-wide random source, created with the default seed on first use.
 */
#include "platform/engine/random_source.h"

#include <utility>

namespace kavrik::platform {

namespace {
std::shared_ptr<IRandomSource>& Slot() {
  static std::shared_ptr<IRandomSource> source = std::make_shared<UniformRandom>();
  return source;
}
}  // namespace

// Fetch the reference anew after SetShared, which may destroy the source it named.
IRandomSource& RandomSource::Shared() { return *Slot(); }

void RandomSource::SetShared(std::shared_ptr<IRandomSource> source) {
  Slot() = source != nullptr ? std::move(source) : std::make_shared<UniformRandom>();
}

}  // namespace kavrik::platform
