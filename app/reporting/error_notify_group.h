// ErrorNotifyGroup: the error group names passed to ICrashReporter::Notify. Sites may extend a
// group with details ("VIS Attach Error - " followed by the error kind).
#pragma once

#include <string_view>

namespace kavrik::app::reporting {

// Gives error reports fixed names as compile-time text, so that call sites and whoever searches
// the reports agree on the spelling. The views point at string literals, which live as long as the
// program, so passing or keeping one needs no copy. Adding details does need one: build a
// std::string from the view first, then append to it. The texts are data, so rewording one puts
// later reports under a different name from earlier ones, while renaming a constant changes
// nothing in the reports.
struct ErrorNotifyGroup {
  static constexpr std::string_view VisLoginError = "VIS Login Error";
  static constexpr std::string_view VisAttachError = "VIS Attach Error";
  // Not an extension of VisAttachError: the text parts from it after "VIS Attach ", so a search
  // for "VIS Attach Error" misses conflicts.
  static constexpr std::string_view VisAttachConflictError = "VIS Attach Conflict Error";
  static constexpr std::string_view FetchPlayerSummaryError = "Fetch Player Summary Error";
  static constexpr std::string_view FacebookLoginError = "Facebook Login Error";
  static constexpr std::string_view WebServerLoginError = "WebServer Login Error";
  static constexpr std::string_view GameServerLoginError = "GameServer Login Error";
  static constexpr std::string_view LoginTimeoutError = "Login Timeout Error";
  static constexpr std::string_view AuthMethodEmptyError = "Auth Method Empty Error";
  static constexpr std::string_view VisLogoutError = "VIS Logout Error";
  static constexpr std::string_view LoadingTimeout = "Loading Timeout";
  static constexpr std::string_view SpinWheelCollectError = "SpinWheel Collect Error";
  static constexpr std::string_view SpinWheelStatusError = "SpinWheel Status Error";
  static constexpr std::string_view JoinSimilarTableLeaveTransitionError =
      "JoinSimilarTable Leave Transition Error";
  static constexpr std::string_view JoinSimilarTableResponseError = "JoinSimilarTable Response Error";
  static constexpr std::string_view DailyBonusCollectError = "DailyBonus Collect Error";
  static constexpr std::string_view WelcomeBonusPopupSyncError = "WelcomeBonus Popup Sync Error";
  static constexpr std::string_view MultipleLeaveTableResponseError = "Multiple Leave Table Response Error";
  static constexpr std::string_view PurchaseItemNullError = "Purchase Item Null Error";
  static constexpr std::string_view PurchaseCatalogEmptyError = "Purchase Catalog Empty Error";
  static constexpr std::string_view PurchaseFailedError = "Purchase Failed Error";
  // Shares the start "Purchase Failed" with PurchaseFailedError, so a match on that start alone
  // takes in both groups.
  static constexpr std::string_view PurchaseFailedDueToGooglePlayVersionError =
      "Purchase Failed - Google Play Version Error";
  static constexpr std::string_view CatalogUpdateError = "Catalog Update Error";
  static constexpr std::string_view SocketDisconnect = "Socket Disconnect";
  static constexpr std::string_view HttpError = "HTTP Error";
  static constexpr std::string_view HttpTimeoutError = "HTTP Timeout Error";
  static constexpr std::string_view IdfaAuthorizationError = "IDFA Authorization Error";
  static constexpr std::string_view VexpGameServerError = "Vexp Game Server Error";
  static constexpr std::string_view VexpGameServerDiffVariantError = "Vexp Game Server Diff Variant Error";
};

}  // namespace kavrik::app::reporting
