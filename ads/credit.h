// Credit: a rewarded ad's credit as the SDK announces it, the registry of credits under
// validation, and the routing of the three credit messages. The game never trusts a credit as it
// stands: Validate asks the SDK to have it checked by the maker's servers, and only the validated
// Reward that comes back is granted; NotifyGranted then tells the SDK the credit was processed.
//
// Lifecycle: announced (CreditAvailable; not stored) -> validating (stored under its impression
// id with both callbacks) -> succeeded (success callbacks called once and cleared; still stored)
// or failed (failure callbacks called and cleared; removed).
//
// Messages arrive on the main thread. ProcessingCredits is guarded, so Validate may run on another
// thread; listeners may be added from any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_event_args.h"
#include "platform/common/event.h"

namespace kavrik::ads {

using Text = std::optional<std::string>;

struct Reward {
  Text type;
  Text value;
  Text validity;
  Text validitySignature;
  static std::optional<Reward> CreateFromJSON(std::string_view text);
};

struct RewardMsg {
  Text impressionId;
  std::optional<Reward> reward;
  static std::optional<RewardMsg> CreateFromJSON(std::string_view text);
};

struct RewardErrorMsg {
  Text impressionId;
  Text errorCode;
  Text errorMsg;
  static std::optional<RewardErrorMsg> CreateFromJSON(std::string_view text);
};

class Credit : public std::enable_shared_from_this<Credit> {
 public:
  using SuccessEvent = platform::Event<const std::optional<Reward>&>;
  using FailureEvent = platform::Event<const Text&, const Text&>;  // (error code, error message)
  using AvailableEvent = platform::Event<const std::shared_ptr<Credit>&>;

  enum class NativeMessageType { CreditAvailable = 0, ValidationSuccess = 1, ValidationFailure = 2 };

  // The server's codes for a reward that cannot be granted; the facade treats them as final.
  static constexpr std::string_view E_W2E_EXCEEDED_LIMIT_FOR_TIME_PERIOD = "40961";
  static constexpr std::string_view E_W2E_INVALID_SIGNATURE = "40962";
  static constexpr std::string_view E_W2E_EXPIRED_CLAIM = "40963";
  static constexpr std::string_view E_W2E_REWARD_CLAIMED = "40964";

  Text ImpressionId, ProviderPayload, ProviderPayloadSignature, RewardClaim, RewardClaimSignature, SlotName,
      SurfaceName;

  // None when the text is not a JSON object.
  static std::shared_ptr<Credit> CreateFromJSON(std::string_view text);

  SuccessEvent& ValidationSuccess() { return validationSuccess_; }
  FailureEvent& ValidationFailure() { return validationFailure_; }
  static AvailableEvent& CreditAvailable() { return creditAvailable_; }

  // False for a none or empty impression id; otherwise stores (or replaces) the credit.
  static bool AddCredit(const std::shared_ptr<Credit>& credit);
  static std::shared_ptr<Credit> RetrieveCredit(const Text& impressionId);

  // Stores this credit (which must be held by a shared pointer) with the two callbacks and asks
  // the SDK to validate it.
  void Validate(SuccessEvent::Handler validationSuccess, FailureEvent::Handler validationFailure);
  void NotifyGranted();

  static void RaiseEventForNativeMessage(const std::string& message, int type);
  static void RaiseEventWithParameterForNativeMessage(const std::string& message, int type);

  // For tests: forgets every stored credit and CreditAvailable listener.
  static void ResetForTests();

 private:
  static void OnValidationSuccess(const std::string& message);
  static void OnValidationFailure(const std::string& message);
  static void RemoveCredit(const std::string& impressionId);

  SuccessEvent validationSuccess_;
  FailureEvent validationFailure_;
  static AvailableEvent creditAvailable_;
  static std::mutex processingMutex_;
  static std::map<std::string, std::shared_ptr<Credit>> ProcessingCredits;
};

// Argument records of the facade's credit events.
class CreditEventArgs : public EventArgs {
 public:
  Text SlotName, SurfaceName;

 protected:
  CreditEventArgs(Text slotName, Text surfaceName)
      : SlotName(std::move(slotName)), SurfaceName(std::move(surfaceName)) {}
};

class CreditFailureEventArgs : public CreditEventArgs {
 public:
  CreditFailureEventArgs(Text slotName, Text surfaceName, Text errorCode, Text errorMessage)
      : CreditEventArgs(std::move(slotName), std::move(surfaceName)),
        ErrorCode(std::move(errorCode)),
        ErrorMessage(std::move(errorMessage)) {}
  Text ErrorCode, ErrorMessage;
};

class CreditSuccessEventArgs : public CreditEventArgs {
 public:
  CreditSuccessEventArgs(Text slotName, Text surfaceName, Text rewardType, Text rewardValue,
                         Text rewardValidity, Text rewardValiditySignature)
      : CreditEventArgs(std::move(slotName), std::move(surfaceName)),
        RewardType(std::move(rewardType)),
        RewardValue(std::move(rewardValue)),
        RewardValidity(std::move(rewardValidity)),
        RewardValiditySignature(std::move(rewardValiditySignature)) {}
  Text RewardType, RewardValue, RewardValidity, RewardValiditySignature;
};

}  // namespace kavrik::ads
