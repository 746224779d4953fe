// The deep links: one set of outside parameters that asks the game to do one thing once.
//
// NavigationDeepLink ("navigate_to", a screen name in any letter case) is ready unless the target
// is None; consuming yields Navigate and marks it consumed. PromoDeepLink ("event_id", "token") is
// ready with an event id of at least 1 and a token; consuming sends the gift-by-link collect
// request once and yields ShowPopup with the localized title and message of the gift's status, or
// None when the request failed (it is consumed either way); a link that is not ready, or already
// processing, yields None without a request. InviteDeepLink ("deep_link_sub1", the inviter's user
// id) is ready when the id is a 64-bit integer; consuming sends the invitation accept request once
// and yields nothing (the link stays active, later consumes yield None). An invitation naming the
// player's own id is refused: no request, None.
//
// The promo token is a secret: no log line shows it. Main thread only; the responses arrive on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/json/json_value.h"
#include "services/deeplink/deep_link_types.h"

namespace kavrik::services::deeplink {

struct DeepLinkAction {
  explicit DeepLinkAction(DeepLinkActionType type) : Type(type) {}
  DeepLinkActionType Type;
  std::string PopupTitle;
  std::string PopupMessage;
  DeepLinkNavigation NavigateDestination = DeepLinkNavigation::None;
};

using DeepLinkConsumer = std::function<void(const DeepLinkAction&)>;

class DeepLink {
 public:
  virtual ~DeepLink() = default;
  const core::JsonObject& DeepLinkParams() const { return deepLinkParams_; }
  virtual DeepLinkType Type() const { return type_; }
  bool IsReady() const { return isReady_; }
  bool IsConsumed() const { return isConsumed_; }
  // `onConsumed` may be empty.
  virtual void Consume(DeepLinkConsumer onConsumed) = 0;

 protected:
  DeepLink(core::JsonObject params, DeepLinkType type) : deepLinkParams_(std::move(params)), type_(type) {}

  core::JsonObject deepLinkParams_;
  DeepLinkType type_;
  bool isReady_ = false;
  bool isConsumed_ = false;
};

class NavigationDeepLink final : public DeepLink {
 public:
  explicit NavigationDeepLink(core::JsonObject params);
  void Consume(DeepLinkConsumer onConsumed) override;
  DeepLinkNavigation NavigateTo() const { return navigateTo_; }

 private:
  DeepLinkNavigation navigateTo_ = DeepLinkNavigation::None;
};

class PromoDeepLink final : public DeepLink, public std::enable_shared_from_this<PromoDeepLink> {
 public:
  explicit PromoDeepLink(core::JsonObject params);
  DeepLinkType Type() const override { return DeepLinkType::Promo; }
  void Consume(DeepLinkConsumer onConsumed) override;
  std::int32_t EventId() const { return eventId_; }

 private:
  struct GiftAnswer;
  void OnResponseReceived(const GiftAnswer& answer);

  std::int32_t eventId_ = 0;
  std::string token_;
  DeepLinkConsumer onConsumed_;
  bool isProcessing_ = false;
};

class InviteDeepLink final : public DeepLink {
 public:
  // `ownUserId` answers the signed-in player's id (-1 while unknown).
  InviteDeepLink(core::JsonObject params, std::function<std::int64_t()> ownUserId);
  void Consume(DeepLinkConsumer onConsumed) override;
  std::int64_t ReferrerVid() const { return referrerVid_; }

 private:
  std::function<std::int64_t()> ownUserId_;
  std::int64_t referrerVid_ = 0;
  bool isProcessing_ = false;
};

// A parameter as a 64-bit integer: a whole JSON number, or decimal text; the failure's message.
struct IdConversion {
  std::optional<std::int64_t> value;
  std::string error;
};
IdConversion ToInt64(const core::JsonValue& value);

// The parameters as a log may show them: every secret member ("token", ...) masked, nested maps too.
core::JsonObject MaskedForLog(const core::JsonObject& params);

}  // namespace kavrik::services::deeplink
