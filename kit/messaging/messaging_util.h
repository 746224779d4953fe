// MessagingUtil: the readers of the in-app message replies of the messaging service.
//
// ParseIamContact, ParseGetIamMessagesResponse and ParseGetIamMetadataResponse read a whole reply
// object and throw when its required parts are missing or malformed; the service's extraction
// step turns such a throw into IamApiError Unknown. Inside a messages reply a single bad message
// is dropped (IamMessagePayload::Parse) and the rest kept, in reply order. The consent and opt-in
// readers answer a result instead of throwing. Stateless; any thread.
#pragma once

#include <string>
#include <vector>

#include "core/device/device_enums.h"
#include "core/json/json_value.h"
#include "core/result/result.h"
#include "core/util/collections_util.h"
#include "core/util/exception.h"
#include "kit/common/service_utils.h"
#include "kit/messaging/iam_records.h"
#include "kit/messaging/messaging_errors.h"
#include "kit/messaging/messaging_records.h"

namespace kavrik::kit::messaging {

class MessagingUtil {
 public:
  static IamContact ParseIamContact(const core::JsonObject& reply);
  static GetIamMessagesResponse ParseGetIamMessagesResponse(const core::JsonObject& reply,
                                                            core::Platform platform);
  // The messages of `list` (absent: none) that read and are meant for `platform`, in order.
  static std::vector<IamMessagePayload> ParseIamMessagesPayload(const core::JsonValue::List* list,
                                                                const std::string& platform);
  static GetIamMetadataResponse ParseGetIamMetadataResponse(const core::JsonObject& reply);
  // The platform's name in message targeting; Amazon and platforms without targeting are "".
  static std::string GetPlatformString(core::Platform platform);

  // The consent reply's verdict, and the opt-in reply's state for `appId`. Neither throws: an
  // unreadable reply is InternalError with the reason.
  static core::Result<ShowOptInConsentResult, ShowOptInConsentError> ParseShouldShowConsentPrompt(
      const core::JsonObject& reply);
  static core::Result<OptInStatusResult, OptInStatusError> ParseOptOutResponse(const core::JsonObject& reply,
                                                                               const std::string& appId);

  // The per-message results of a batch send reply, in its order: "status_code" 0 is a success,
  // any other the message's error. Throws when "data" is not a list or an element is unreadable.
  template <typename E>
  static std::vector<core::Result<E>> ParseBatchReply(const core::JsonObject& reply);

  // A date-time text of a reply as a UTC instant; throws FormatException when unreadable.
  static core::DateTime ReadUtcDateTime(const std::string& text);
};

template <typename E>
std::vector<core::Result<E>> MessagingUtil::ParseBatchReply(const core::JsonObject& reply) {
  std::vector<core::Result<E>> results;
  for (const core::JsonValue& element : core::CollectionsUtil::GetListOrThrow(reply, "data")) {
    const core::JsonObject* item = element.GetIf<core::JsonObject>();
    if (item == nullptr) throw core::InvalidCastException("A batch reply element is not an object.");
    if (core::CollectionsUtil::GetIntOrThrow(*item, "status_code") == 0) {
      results.push_back(core::Result<E>::Success());
    } else {
      results.push_back(core::Result<E>::Error(ServiceUtils::GetErrorInfo(*item, E::Unknown)));
    }
  }
  return results;
}

}  // namespace kavrik::kit::messaging
