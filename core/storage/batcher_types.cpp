#include "core/storage/batcher_types.h"

namespace kavrik::core {

std::string_view ToString(BatchRetryType type) {
  switch (type) {
    case BatchRetryType::None: return "None";
    case BatchRetryType::CountedRetry: return "CountedRetry";
    case BatchRetryType::UncountedRetry: return "UncountedRetry";
  }
  return "Unknown";
}

std::string_view ToString(JobDroppedCause cause) {
  switch (cause) {
    case JobDroppedCause::QueueSizeExceeded: return "QueueSizeExceeded";
    case JobDroppedCause::MaxRetriesReached: return "MaxRetriesReached";
    case JobDroppedCause::Canceled: return "Canceled";
  }
  return "Unknown";
}

}  // namespace kavrik::core
