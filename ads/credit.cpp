/*
 * Turns the SDK's JSON messages into credits, rewards and errors, and carries a credit through its
 * validation. An available message is parsed and handed to the CreditAvailable listeners without
 * being stored. Validate puts the credit in a shared map under its impression id, subscribes the
 * two callbacks and then calls the SDK. The answer comes in through
 * RaiseEventWithParameterForNativeMessage, which looks the credit up by that id and raises its
 * success or failure event. The map is used only under its mutex, which is released before
 * listeners run.
 */
#include "ads/credit.h"

#include <array>
#include <exception>

#include "ads/json_record.h"
#include "ads/native/native_interface.h"
#include "core/result/preconditions.h"
#include "core/text/format.h"
#include "platform/engine/console.h"

namespace kavrik::ads {
namespace {

constexpr std::string_view kCreditEntry = "RaiseEventForNativeMessage";
constexpr std::string_view kValidationEntry = "RaiseEventWithParameterForNativeMessage";
constexpr std::string_view NATIVE_JSON_KEY_IMPRESSION_ID = "impressionId";
constexpr std::string_view NATIVE_JSON_KEY_REWARD = "reward";

// The size is spelled out and must change with the table: an entry too many does not compile,
// while a size too large leaves a blank entry at the end. The same holds for the two tables below.
constexpr std::array<TextField<Credit>, 7> kCreditFields{{
    {"impressionId", &Credit::ImpressionId},
    {"providerPayload", &Credit::ProviderPayload},
    {"providerPayloadSignature", &Credit::ProviderPayloadSignature},
    {"rewardClaim", &Credit::RewardClaim},
    {"rewardClaimSignature", &Credit::RewardClaimSignature},
    {"slotName", &Credit::SlotName},
    {"surfaceName", &Credit::SurfaceName},
}};
constexpr std::array<TextField<Reward>, 4> kRewardFields{{
    {"type", &Reward::type},
    {"value", &Reward::value},
    {"validity", &Reward::validity},
    {"validitySignature", &Reward::validitySignature},
}};
constexpr std::array<TextField<RewardErrorMsg>, 3> kRewardErrorFields{{
    {"impressionId", &RewardErrorMsg::impressionId},
    {"errorCode", &RewardErrorMsg::errorCode},
    {"errorMsg", &RewardErrorMsg::errorMsg},
}};

void Log(const std::string& line) { platform::Console::Instance().Log(line); }
void LogError(const std::string& line) { platform::Console::Instance().LogError(line); }

}  // namespace

Credit::AvailableEvent Credit::creditAvailable_;
std::mutex Credit::processingMutex_;
std::map<std::string, std::shared_ptr<Credit>> Credit::ProcessingCredits;

std::optional<Reward> Reward::CreateFromJSON(std::string_view text) {
  const auto object = ParseJsonObject(text);
  if (!object) return std::nullopt;
  return ReadTextFields<Reward>(*object, kRewardFields);
}

// A reward that is missing or is not an object does not reject the message. For
// {"impressionId":"a1","reward":"5"} GetIf finds no object, so the result has the id a1 and a none
// reward. OnValidationSuccess passes that none on, so success listeners must check for it.
std::optional<RewardMsg> RewardMsg::CreateFromJSON(std::string_view text) {
  const auto object = ParseJsonObject(text);
  if (!object) return std::nullopt;
  RewardMsg message;
  message.impressionId = TextMember(*object, NATIVE_JSON_KEY_IMPRESSION_ID);
  if (const core::JsonValue* reward = object->Find(NATIVE_JSON_KEY_REWARD)) {
    if (const auto* fields = reward->GetIf<core::JsonObject>()) {
      message.reward = ReadTextFields<Reward>(*fields, kRewardFields);
    }
  }
  return message;
}

std::optional<RewardErrorMsg> RewardErrorMsg::CreateFromJSON(std::string_view text) {
  const auto object = ParseJsonObject(text);
  if (!object) return std::nullopt;
  return ReadTextFields<RewardErrorMsg>(*object, kRewardErrorFields);
}

std::shared_ptr<Credit> Credit::CreateFromJSON(std::string_view text) {
  const auto object = ParseJsonObject(text);
  if (!object) return nullptr;
  auto credit = std::make_shared<Credit>();
  FillTextFields(*credit, *object, kCreditFields);
  return credit;
}

bool Credit::AddCredit(const std::shared_ptr<Credit>& credit) {
  if (!credit || !credit->ImpressionId || credit->ImpressionId->empty()) return false;
  const std::lock_guard lock(processingMutex_);
  // Assignment replaces an earlier credit with the same id, so an answer reaches only the one
  // stored last.
  ProcessingCredits[*credit->ImpressionId] = credit;
  return true;
}

std::shared_ptr<Credit> Credit::RetrieveCredit(const Text& impressionId) {
  if (!impressionId) return nullptr;
  const std::lock_guard lock(processingMutex_);
  const auto found = ProcessingCredits.find(*impressionId);
  // The caller gets its own shared pointer, so the credit survives a removal or replacement made
  // after the lock is released. The mutex is not recursive: if it were still held while a listener
  // called Validate, AddCredit would deadlock.
  return found == ProcessingCredits.end() ? nullptr : found->second;
}

void Credit::RemoveCredit(const std::string& impressionId) {
  const std::lock_guard lock(processingMutex_);
  ProcessingCredits.erase(impressionId);
}

void Credit::Validate(SuccessEvent::Handler validationSuccess, FailureEvent::Handler validationFailure) {
  if (!ImpressionId || ImpressionId->empty()) {
    // Neither callback is subscribed or called on this path; the log line is the only sign of it.
    return Log(core::Format("VADE: method={0} msg=impressionId is null or empty", "Validate"));
  }
  // The registry shares the credit with its holder until the answer arrives.
  const std::shared_ptr<Credit> self = weak_from_this().lock();
  // weak_from_this yields null for a credit that no shared pointer holds, where shared_from_this
  // would throw, so the call ends here before anything is stored.
  if (!core::Preconditions::NotNull(self.get(), "Validate needs a credit held by a shared pointer")) return;
  AddCredit(self);
  validationSuccess_.Subscribe(std::move(validationSuccess));
  validationFailure_.Subscribe(std::move(validationFailure));
  // The SDK is called last because its answer is matched through the map: the credit and its
  // callbacks must be in place however soon that answer arrives.
  NativeInterface::ValidateCredit(ImpressionId);
}

// Needs no earlier Validate and leaves the map alone. A none id is logged as empty text but still
// passed on as none.
void Credit::NotifyGranted() {
  Log(core::Format("VADE: method={0} msg=impressionId={1}", "NotifyGranted", ImpressionId.value_or("")));
  NativeInterface::NotifyCreditGranted(ImpressionId);
}

void Credit::RaiseEventForNativeMessage(const std::string& message, int type) {
  // The enum's underlying type is int, so casting any int is well defined; an unknown value such
  // as 7 just fails the comparison.
  if (static_cast<NativeMessageType>(type) != NativeMessageType::CreditAvailable) {
    return Log(core::Format("VADE: method={0} message=Unknown Type", kCreditEntry));
  }
  try {
    const std::shared_ptr<Credit> credit = CreateFromJSON(message);
    // Thrown to the catch below, so that text that is not an object ends in the same log line as
    // any other parsing exception.
    if (!credit) throw std::invalid_argument("the credit is not a JSON object: " + message);
    const std::string impressionId = credit->ImpressionId.value_or("");
    if (creditAvailable_.HasHandlers()) {
      Log(core::Format("VADE: method={0}, msg=msgType={1} impressionId={2}", kCreditEntry, "CreditAvailable",
                       impressionId));
      // The credit is not in the map yet. A listener that wants to validate it later must keep a
      // copy of the shared pointer, or the credit is destroyed when this method returns.
      creditAvailable_.Raise(credit);
    } else {
      Log(core::Format("VADE: method={0}, msg=msgType={1} impressionId={2} Credit.CreditAvailable is null",
                       kCreditEntry, "CreditAvailable", impressionId));
    }
  } catch (const std::exception& error) {
    Log(core::Format("VADE: method={0} msg=Failed to parse credit, ex={1}", kCreditEntry, error.what()));
  }
}

void Credit::RaiseEventWithParameterForNativeMessage(const std::string& message, int type) {
  switch (static_cast<NativeMessageType>(type)) {
    case NativeMessageType::ValidationSuccess: return OnValidationSuccess(message);
    case NativeMessageType::ValidationFailure: return OnValidationFailure(message);
    // CreditAvailable lands here too, since this entry takes only the two validation answers.
    default: Log(core::Format("VADE: method={0} msg=payload={1} type=Unknown", kValidationEntry, message));
  }
}

void Credit::OnValidationSuccess(const std::string& message) {
  // An unreadable message names no impression, and is dropped as one without an id.
  const auto rewardMessage = RewardMsg::CreateFromJSON(message);
  // An empty id passes this test but finds nothing below, because AddCredit refuses to store one.
  if (!rewardMessage || !rewardMessage->impressionId) {
    return Log(core::Format("VADE: method={0} msg={1}", kValidationEntry, "impressionId is null"));
  }
  const std::string& impressionId = *rewardMessage->impressionId;
  const auto credit = RetrieveCredit(impressionId);
  if (!credit || !credit->validationSuccess_.HasHandlers()) {
    return Log(
        core::Format("VADE: method={0} msg=Credit or Credit.ValidationSuccess is null with ImpressionId={1}",
                     kValidationEntry, impressionId));
  }
  Log(core::Format("VADE: method={0} msg=Invoking credit.ValidationSuccess with impressionId({1})",
                   kValidationEntry, impressionId));
  credit->validationSuccess_.Raise(rewardMessage->reward);
  // Clearing makes the answer count once. The credit stays in the map, so a repeated success
  // message finds it without handlers and is only logged.
  credit->validationSuccess_.Clear();
}

void Credit::OnValidationFailure(const std::string& message) {
  const auto error = RewardErrorMsg::CreateFromJSON(message);
  if (!error) {
    return LogError(
        core::Format("VADE: method={0} msg=Failed to parse RewardError({1})", kValidationEntry, message));
  }
  if (!error->impressionId || error->impressionId->empty()) {
    return LogError(core::Format("VADE: method={0} msg=RewardError.impressionId is empty, RewardError=({1})",
                                 kValidationEntry, message));
  }
  const std::string& impressionId = *error->impressionId;
  // Logged before the lookup, so the SDK's error is recorded even when no credit is stored under
  // the id.
  LogError(core::Format(
      "VADE: method={0} msg=credit validation fails, impressionId={1}, errorCode={2} errorMessage={3}",
      kValidationEntry, impressionId, error->errorCode.value_or(""), error->errorMsg.value_or("")));
  const auto credit = RetrieveCredit(impressionId);
  if (!credit) {
    return LogError(
        core::Format("VADE: method={0} msg=CreditValidationFailure: credit is null, impressionId={1}",
                     kValidationEntry, impressionId));
  }
  // The listeners get the optionals themselves, not the empty text used for logging, so they can
  // tell a missing code from an empty one.
  credit->validationFailure_.Raise(error->errorCode, error->errorMsg);
  credit->validationFailure_.Clear();
  // The local shared pointer still holds the credit here, so erasing the map's reference cannot
  // destroy it in the middle of this method.
  RemoveCredit(impressionId);
}

void Credit::ResetForTests() {
  creditAvailable_.Clear();
  const std::lock_guard lock(processingMutex_);
  ProcessingCredits.clear();
}

}  // namespace kavrik::ads
