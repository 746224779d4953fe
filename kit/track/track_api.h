// TrackApi: the table of legacy tracking APIs. The track type is the "vtrackEvent" value of batch
// requests and the name under which the hooks count generated calls. Immutable; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kavrik::kit::track {

class TrackApi {
 public:
  const std::string& TrackType() const { return trackType_; }
  std::int16_t Id() const { return id_; }

  static const TrackApi Unknown;
  static const TrackApi LogAppFriend;
  static const TrackApi LogAssociate;
  static const TrackApi LogAuth;
  static const TrackApi LogCount;
  static const TrackApi LogCountDetail;
  static const TrackApi LogDemographic;
  static const TrackApi LogEconomy;
  static const TrackApi LogEncryptAssociate;
  static const TrackApi LogGoodsPurchase;
  static const TrackApi LogGoodsUse;
  static const TrackApi LogInstall;
  static const TrackApi LogInstallSendKey;
  static const TrackApi LogLanguage;
  static const TrackApi LogLevel;
  static const TrackApi LogMessage;
  static const TrackApi LogMessageClick;
  static const TrackApi LogMessageClickSendKey;
  static const TrackApi LogMessageSendKey;
  static const TrackApi LogMilestone;
  static const TrackApi LogNumFriends;
  static const TrackApi LogPayment;
  static const TrackApi LogPerf;
  static const TrackApi LogPreInstall;
  static const TrackApi LogPreinstallSendkey;
  static const TrackApi LogSession;
  static const TrackApi LogSocial;
  static const TrackApi LogSocialNetworkTransition;
  static const TrackApi LogUninstall;
  static const TrackApi LogUserAgent;
  static const TrackApi LogVersionTracker;
  static const TrackApi LogVisit;
  static const TrackApi LogVisitSendKey;

  // The 33 entries, Unknown first.
  static const std::vector<const TrackApi*>& TrackApis();
  // The entry of `trackType` (exact), or Unknown; also Unknown for an absent type.
  static const TrackApi& TrackApiByType(const std::optional<std::string>& trackType);

 private:
  TrackApi(std::string trackType, std::int16_t id) : trackType_(std::move(trackType)), id_(id) {}

  std::string trackType_;
  std::int16_t id_;
};

}  // namespace kavrik::kit::track
