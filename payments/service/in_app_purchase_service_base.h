// The payments service client as the transaction factory sees it: receipt validation of one
// transaction record. CreateTransactionResult carries the service's transaction id on success and
// a CreateTransactionError otherwise.
//
// The task of CreateTransaction ends exactly once (value, fault or cancellation); its
// continuation may run on the completing thread, so callers post to the main thread themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/result/result.h"
#include "core/util/enum_names.h"
#include "payments/service/passthrough_data.h"
#include "payments/stores/transaction_data.h"
#include "platform/tasks/task.h"

namespace kavrik::payments {

enum class CreateTransactionError : std::int32_t {
  NoUserAuth = 1,
  Pending = 202,
  InvalidTransaction = 428,
  NetworkFailure = 500,
};
inline constexpr auto kCreateTransactionErrorNames = core::MakeEnumTable<CreateTransactionError>(
    {{CreateTransactionError::NoUserAuth, "NoUserAuth"},
     {CreateTransactionError::Pending, "Pending"},
     {CreateTransactionError::InvalidTransaction, "InvalidTransaction"},
     {CreateTransactionError::NetworkFailure, "NetworkFailure"}});
constexpr const auto& EnumNamesOf(CreateTransactionError) { return kCreateTransactionErrorNames; }

class CreateTransactionResult : public core::Result<CreateTransactionError> {
 public:
  explicit CreateTransactionResult(std::string transactionId) : transactionId_(std::move(transactionId)) {}
  explicit CreateTransactionResult(std::shared_ptr<core::ErrorInfo<CreateTransactionError>> error)
      : core::Result<CreateTransactionError>(std::move(error)) {}

  const std::string& TransactionId() const { return transactionId_; }
  void SetTransactionId(std::string transactionId) { transactionId_ = std::move(transactionId); }

 private:
  std::string transactionId_;
};

class InAppPurchaseServiceBase {
 public:
  virtual ~InAppPurchaseServiceBase() = default;

  // Sends the record for server-side receipt validation.
  virtual platform::Task<CreateTransactionResult> CreateTransaction(
      const TransactionData& data, const std::optional<PassthroughData>& passthroughData) = 0;
};

}  // namespace kavrik::payments
