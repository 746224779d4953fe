// GraphPreconditions and GraphMultiPreconditions: the argument checks of the graph service. Each
// answers a preconditions result (a failure is logged by the preconditions layer); the multi forms
// also record it in the caller's collection. Stateless.
#pragma once

#include <vector>

#include "core/result/multi_preconditions.h"
#include "core/result/preconditions.h"
#include "kit/graph/graph_filters.h"

namespace kavrik::kit::graph {

class GraphPreconditions {
 public:
  // Passes for no filter or a valid one.
  static core::PreconditionsResult FilterNullOrValid(const FilterCommon* filter) {
    return core::Preconditions::True(filter == nullptr || filter->IsValid(),
                                     "Filter is null or non-null filter is valid.");
  }
  static core::PreconditionsResult FilterValid(const FilterCommon* filter) {
    return core::Preconditions::True(filter != nullptr && filter->IsValid(), "Filter is not null and valid.");
  }
  template <typename T>
  static core::PreconditionsResult RequestObjectsCollectionIsValid(const std::vector<T>& requestObjects) {
    return core::Preconditions::True(!requestObjects.empty(),
                                     "Request object collect is neither null nor empty.");
  }
};

class GraphMultiPreconditions {
 public:
  static core::PreconditionsResult FilterNullOrValid(core::MultiPreconditions& checks,
                                                     const FilterCommon* filter) {
    return checks.CheckForFailure(GraphPreconditions::FilterNullOrValid(filter));
  }
  static core::PreconditionsResult FilterValid(core::MultiPreconditions& checks, const FilterCommon* filter) {
    return checks.CheckForFailure(GraphPreconditions::FilterValid(filter));
  }
  template <typename T>
  static core::PreconditionsResult RequestObjectsIsValid(core::MultiPreconditions& checks,
                                                         const std::vector<T>& requestObjects) {
    return checks.CheckForFailure(GraphPreconditions::RequestObjectsCollectionIsValid(requestObjects));
  }
};

}  // namespace kavrik::kit::graph
