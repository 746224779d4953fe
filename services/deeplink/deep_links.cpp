/*
 * Builds the three kinds of link from JSON parameters and carries out their actions. Each
 * constructor reads its parameters once and settles readiness; Consume later works from the stored
 * values. Navigation answers its callback at once, while the promo link parks the callback until
 * the web answer, or the lack of a web service, leads to OnResponseReceived. The invitation sends
 * its request without waiting for a result. ToInt64 gives the links and DeepLinker one set of id
 * rules.
 */
#include "services/deeplink/deep_links.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "app/localization/localization.h"
#include "core/logging/log.h"
#include "core/logging/secret_masker.h"
#include "net/rest/rest_models.h"
#include "net/rest/rest_requests.h"
#include "net/rest/web_service.h"

namespace kavrik::services::deeplink {

namespace {

// The result points into params and is valid only while that entry stays unchanged. A missing key
// and a value that is not text both give null.
const std::string* TextParam(const core::JsonObject& params, std::string_view key) {
  const core::JsonValue* value = params.Find(key);
  return value ? value->GetIf<std::string>() : nullptr;
}

// An Unknown status gives an empty key, which the caller takes as "no message". With no default
// case, compilers that warn about switches can point out a status added later.
std::string MessageKeyOf(net::rest::GiftStatus status) {
  using net::rest::GiftStatus;
  switch (status) {
    case GiftStatus::AlreadyTaken: return "gift_by_link_already_taken";
    case GiftStatus::NoGiftLeft: return "gift_by_link_no_gift_left";
    case GiftStatus::InvalidEventId:
    case GiftStatus::InvalidEventToken: return "gift_by_link_invalid_link";
    case GiftStatus::EventTimePassed: return "gift_by_link_expired_link";
    case GiftStatus::GiftWon: return "gift_by_link_won";
    case GiftStatus::Unknown: break;
  }
  return {};
}

}  // namespace

// Fills either the value or the error. Booleans, nulls, arrays and objects are refused, since only
// numbers and text are examined.
IdConversion ToInt64(const core::JsonValue& value) {
  if (const auto* number = value.GetIf<std::int64_t>()) return {*number, {}};
  if (const auto* real = value.GetIf<double>()) {
    // 42.0 becomes 42, while 42.5 is refused. The bound lies just below 2^63 (about 9.22e18), so
    // the cast cannot overflow. NaN fails the first comparison and infinity the second.
    if (std::trunc(*real) == *real && std::abs(*real) < 9.2e18) return {static_cast<std::int64_t>(*real), {}};
    return {std::nullopt, "Value was either too large or too small for an Int64."};
  }
  const auto* text = value.GetIf<std::string>();
  if (!text) return {std::nullopt, "Object must implement IConvertible."};
  std::int64_t parsed = 0;
  const char* begin = text->data();
  const char* end = begin + text->size();
  // std::from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (begin != end && *begin == '+') ++begin;
  const auto [rest, error] = std::from_chars(begin, end, parsed);
  if (error == std::errc::result_out_of_range)
    return {std::nullopt, "Value was either too large or too small for an Int64."};
  // Parsing must reach the end of the text: "12a" stops at the letter and is refused. Leading
  // spaces fail too, since std::from_chars does not skip them.
  if (error != std::errc() || rest != end || begin == end)
    return {std::nullopt, "Input string was not in a correct format."};
  return {parsed, {}};
}

// Works on a copy, so the link itself keeps the real values. Nested objects are handled by
// recursion.
core::JsonObject MaskedForLog(const core::JsonObject& params) {
  core::JsonObject masked;
  for (const auto& [key, value] : params) {
    if (const auto* inner = value.GetIf<core::JsonObject>()) {
      masked.Set(key, MaskedForLog(*inner));
    } else if (core::logging::SecretMasker::IsSecretName(key) && !value.IsNull()) {
      // A null under a secret name is copied as null, so the log still shows that no value came.
      masked.Set(key, std::string(core::logging::SecretMasker::kMask));
    } else {
      masked.Set(key, value);
    }
  }
  return masked;
}

NavigationDeepLink::NavigationDeepLink(core::JsonObject params)
    : DeepLink(std::move(params), DeepLinkType::Navigation) {
  // A missing, non-text or unknown target leaves navigateTo_ at None, and readiness follows from
  // that alone.
  if (const std::string* target = TextParam(deepLinkParams_, DeepLinkKey::NavigateTo)) {
    if (const auto parsed = core::EnumParse<DeepLinkNavigation>(*target, true)) navigateTo_ = *parsed;
  }
  isReady_ = navigateTo_ != DeepLinkNavigation::None;
}

// Readiness is not checked here: consuming a link that is not ready yields Navigate with the
// destination None, so callers should ask IsReady first.
void NavigationDeepLink::Consume(DeepLinkConsumer onConsumed) {
  DeepLinkAction action(DeepLinkActionType::Navigate);
  action.NavigateDestination = navigateTo_;
  // Set before the callback runs, so code called from it no longer sees this link as active.
  isConsumed_ = true;
  if (onConsumed) onConsumed(action);
}

// Success and status are separate because a successful response may carry no gift info. The
// default value stands for a failed request.
struct PromoDeepLink::GiftAnswer {
  bool success = false;
  std::optional<net::rest::GiftStatus> status;
};

PromoDeepLink::PromoDeepLink(core::JsonObject params) : DeepLink(std::move(params), DeepLinkType::Promo) {
  if (const core::JsonValue* eventId = deepLinkParams_.Find(DeepLinkKey::EventId)) {
    const IdConversion converted = ToInt64(*eventId);
    // The range is checked before narrowing; otherwise 4294967297 would wrap to event id 1. An id
    // out of range leaves eventId_ at 0, and the link is not ready.
    if (converted.value && *converted.value >= std::numeric_limits<std::int32_t>::min() &&
        *converted.value <= std::numeric_limits<std::int32_t>::max()) {
      eventId_ = static_cast<std::int32_t>(*converted.value);
    }
  }
  if (const std::string* token = TextParam(deepLinkParams_, DeepLinkKey::Token)) {
    token_ = *token;
    // Registered as soon as it is known, before Consume can put it into a request.
    core::logging::SecretMasker::AddSecret(token_);
  }
  isReady_ = eventId_ >= 1 && !token_.empty();
}

void PromoDeepLink::Consume(DeepLinkConsumer onConsumed) {
  if (!isReady_ || isProcessing_) {
    if (onConsumed) onConsumed(DeepLinkAction(DeepLinkActionType::None));
    return;
  }
  // The callback and the flag must be in place before sending, because OnResponseReceived takes
  // the one and clears the other, and the branch without a service calls it directly.
  onConsumed_ = std::move(onConsumed);
  isProcessing_ = true;
  auto request = std::make_shared<net::rest::GiftByLinkCollectRequest>();
  request->SetEventId(eventId_);
  request->SetToken(token_);
  if (!net::rest::WebService::Instance().Service()) {
    core::Log<PromoDeepLink>::Error("[PromoDeepLink]::Consume: the web service is not available");
    OnResponseReceived(GiftAnswer{});
    return;
  }
  // The handler holds only a weak reference: if the link is replaced and destroyed before the
  // answer, the answer is dropped and the callback is not called. The link must be owned by a
  // shared_ptr, as DeepLinker creates it, or the weak reference would be empty from the start.
  net::rest::WebService::Instance().SendRequest<net::rest::GiftByLinkCollectResponse>(
      request,
      [weak = weak_from_this()](const std::shared_ptr<net::rest::GiftByLinkCollectResponse>& response) {
        const auto self = weak.lock();
        if (!self) return;
        GiftAnswer answer;
        // A null response counts as failure, and the short circuit also keeps the next condition
        // from dereferencing it.
        answer.success = response && response->Success();
        if (answer.success && response->gift_by_link_info)
          answer.status = response->gift_by_link_info->Status();
        self->OnResponseReceived(answer);
      });
}

void PromoDeepLink::OnResponseReceived(const GiftAnswer& answer) {
  isConsumed_ = true;
  isProcessing_ = false;
  // The callback is moved to a local and the flags are settled first, so it sees a finished link
  // even if it calls back into it. A moved-from std::function has an unspecified state, hence the
  // explicit reset.
  DeepLinkConsumer callback = std::move(onConsumed_);
  onConsumed_ = nullptr;
  if (!answer.success || !answer.status) {
    if (callback) callback(DeepLinkAction(DeepLinkActionType::None));
    return;
  }
  using app::localization::Localization;
  DeepLinkAction action(DeepLinkActionType::ShowPopup);
  action.PopupTitle = Localization::Localized(*answer.status == net::rest::GiftStatus::GiftWon
                                                  ? "deep_link_action_popup_success_title"
                                                  : "deep_link_action_popup_failure_title");
  const std::string messageKey = MessageKeyOf(*answer.status);
  // With an Unknown status the popup still appears, with the failure title and an empty message.
  if (!messageKey.empty()) action.PopupMessage = Localization::Localized(messageKey);
  if (callback) callback(action);
}

// Each early return leaves isReady_ false, so Consume answers None without a request.
InviteDeepLink::InviteDeepLink(core::JsonObject params, std::function<std::int64_t()> ownUserId)
    : DeepLink(std::move(params), DeepLinkType::Referral), ownUserId_(std::move(ownUserId)) {
  using Log = core::Log<InviteDeepLink>;
  if (deepLinkParams_.empty()) {
    Log::Debug("[InviteDeepLink]::DeepLinkParams are null.");
    return;
  }
  const core::JsonValue* referrer = deepLinkParams_.Find("deep_link_sub1");
  if (!referrer) {
    Log::Debug("[InviteDeepLink]::Is Not Ready.");
    return;
  }
  const IdConversion converted = ToInt64(*referrer);
  if (!converted.value) {
    Log::Error("[InviteDeepLink]:: (refererVidObj) {0}.", converted.error);
    return;
  }
  referrerVid_ = *converted.value;
  isReady_ = true;
  Log::Debug("[InviteDeepLink]::IsReady ({0}).", referrerVid_);
}

void InviteDeepLink::Consume(DeepLinkConsumer onConsumed) {
  using Log = core::Log<InviteDeepLink>;
  if (!isReady_ || isProcessing_) {
    if (onConsumed) onConsumed(DeepLinkAction(DeepLinkActionType::None));
    return;
  }
  // A player cannot invite themselves: the link would credit the inviter reward to its own taker.
  const std::int64_t ownId = ownUserId_ ? ownUserId_() : -1;
  // The id is asked for at consume time, when the player may have signed in since the link
  // arrived. Requiring a positive id keeps the "unknown" value -1 from matching a referrer of -1.
  if (ownId > 0 && ownId == referrerVid_) {
    Log::Warn("[InviteDeepLink]::Consume: the invitation names the player's own id; refused.");
    isConsumed_ = true;
    if (onConsumed) onConsumed(DeepLinkAction(DeepLinkActionType::None));
    return;
  }
  // This class does not clear the flag again, so at most one call per link gets past the guard
  // above. From here on onConsumed is not called.
  isProcessing_ = true;
  Log::Debug("[InviteDeepLink]::Consume: SendRequest.");
  auto request = std::make_shared<net::rest::InvitationAcceptWebRequest>();
  request->SetInviterUid(referrerVid_);
  if (!net::rest::WebService::Instance().Service()) {
    Log::Error("[InviteDeepLink]::Consume: the web service is not available");
    return;
  }
  net::rest::WebService::Instance().SendRequest(request, std::function<void(bool)>());
}

}  // namespace kavrik::services::deeplink
