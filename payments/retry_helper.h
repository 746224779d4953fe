// The purchase library's retry helper: the core helper with the same behaviour, used for store
// start-up, completion, eligibility, the catalogue download and receipt validation.
#pragma once

#include "core/threading/retry_helper.h"

namespace kavrik::payments {

template <typename T>
using RetryHelper = core::threading::RetryHelper<T>;
using core::threading::RetryOperation;

}  // namespace kavrik::payments
