// The request and result records of the messaging service's consent and opt-out operations:
// ShowOptInConsentResult, OptInStatusResult, OptOutStatus with OptOutStatusParams (the opt-out
// request body), and IamFetchMessageType, which narrows an in-app message fetch. Values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/json_value.h"
#include "core/util/enum_names.h"

namespace kavrik::kit::messaging {

enum class IamFetchMessageType : std::int32_t { Both = 0, InAppMessage = 1, NewsFeedItem = 2 };

inline constexpr auto kIamFetchMessageTypeNames =
    core::MakeEnumTable<IamFetchMessageType>({{IamFetchMessageType::Both, "Both"},
                                              {IamFetchMessageType::InAppMessage, "InAppMessage"},
                                              {IamFetchMessageType::NewsFeedItem, "NewsFeedItem"}});
constexpr const auto& EnumNamesOf(IamFetchMessageType) { return kIamFetchMessageTypeNames; }

class ShowOptInConsentResult {
 public:
  ShowOptInConsentResult() = default;
  ShowOptInConsentResult(bool showConsent, bool showDoubleOptInDialog)
      : showConsent_(showConsent), showDoubleOptInDialog_(showDoubleOptInDialog) {}

  bool ShowConsent() const { return showConsent_; }
  bool ShowDoubleOptInDialog() const { return showDoubleOptInDialog_; }

 private:
  bool showConsent_ = false;
  bool showDoubleOptInDialog_ = false;
};

class OptInStatusResult {
 public:
  OptInStatusResult() = default;
  explicit OptInStatusResult(bool optIn) : optIn_(optIn) {}
  bool OptIn() const { return optIn_; }

 private:
  bool optIn_ = false;
};

class OptOutStatus {
 public:
  OptOutStatus(std::string appId, bool optOut) : appId_(std::move(appId)), optOut_(optOut ? 1 : 0) {}

  const std::string& AppId() const { return appId_; }
  int OptOut() const { return optOut_; }

 private:
  std::string appId_;
  int optOut_;
};

class OptOutStatusParams {
 public:
  explicit OptOutStatusParams(std::vector<OptOutStatus> apps) : apps_(std::move(apps)) {}

  const std::vector<OptOutStatus>& Apps() const { return apps_; }
  // {"apps": [...]} and, when opting in, "global": {"opt_out": 0}.
  core::JsonObject ToDictionary(bool optOut) const;
  static core::JsonValue::List ToAppsList(const std::vector<OptOutStatus>& apps);

 private:
  std::vector<OptOutStatus> apps_;
};

}  // namespace kavrik::kit::messaging
