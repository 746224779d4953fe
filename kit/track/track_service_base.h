// TrackServiceBase: the abstract track service every logger and consumer of the tracking kit
// talks to. TrackServiceJson sends each operation at once; the batched service turns operations
// into queued calls and events and sends them in batches.
//
// No operation throws to its caller: rejected input and failures come back as failed results in
// already completed tasks. Log operations may be called from any thread. The rows with a body
// here are defaults; each drops only the arguments its comment names, so an implementation that
// needs those arguments overrides the default too.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result/result.h"
#include "kit/track/track_call.h"
#include "kit/track/track_call_factory.h"
#include "kit/track/track_event.h"
#include "kit/track/track_results.h"
#include "kit/track/track_types.h"
#include "platform/tasks/task.h"

namespace kavrik::kit::track {

class TrackServiceBase {
 public:
  using ResultTask = platform::Task<core::Result<>>;
  using SendKeyTask = platform::Task<SendKeyResult>;
  using AnalyticsFlowTask = platform::Task<AnalyticsFlowResult>;
  using MultiTask = platform::Task<TrackMultiResult>;
  using BatchTask = platform::Task<LogBatchOutcome>;
  using EventTask = platform::Task<core::Result<TrackEventError>>;
  using EventsTask = platform::Task<LogEventsOutcome>;
  using CallList = std::optional<std::vector<TrackCallPtr>>;
  using EventList = std::optional<std::vector<TrackEventPtr>>;

  virtual ~TrackServiceBase() = default;

  // Asks the implementation to send what it holds.
  virtual void SendImmediately() = 0;
  virtual ResultTask LogCount(const OptString& counter, OptLong value, const TaxonomyPtr& taxonomy,
                              const OptString& attribute, OptBool sampleByUser, OptDouble sampleRate,
                              OptTime overrideFromTime, const OptString& overrideAppId) = 0;
  virtual ResultTask LogCountDetail(const StringList& stringValues, const IntList& numberValues,
                                    OptBool sampleByUser, OptDouble sampleRate, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogPerf(PerfMetric metric, OptInt value, const TaxonomyPtr& taxonomy,
                             OptBool sampleByUser, OptDouble sampleRate, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogLanguage(const OptString& language, OptInt value1, OptInt value2,
                                 const TaxonomyPtr& taxonomy, OptBool isChanged, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogNumFriends(NumFriendsMetric metric, std::int32_t numFriends,
                                   const OptString& experimentName, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogAppFriend(AppFriendAction action, const TaxonomyPtr& taxonomy,
                                  const VidList& friendVidList, OptInt friendGameId, OptTime clientDeviceTs,
                                  const PidList& friendPlayerIds) = 0;
  virtual ResultTask LogDemographic(std::int32_t age, const OptString& firstName, const OptString& lastName,
                                    const OptString& userName, Gender gender, const OptString& email,
                                    const OptString& locale, const OptString& timezone, OptInt ageMax,
                                    OptInt ageMin, OptTime birthdate, const OptString& city,
                                    const OptString& state, const OptString& country, const OptString& zip,
                                    const OptString& ip, const OptString& ipCountry, const OptString& phone,
                                    const OptString& pictureUrl, OptBool emailStatus,
                                    const OptString& education, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogAuth(const OptString& authFlow, OptTime authTime, const OptString& ip,
                             OptBool ssoStatus, const OptSnuid& connectedSnUid, OptSnid connectedSnid,
                             const OptVid& connectedVid, const OptString& sessionId,
                             OptTime clientDeviceTs) = 0;
  virtual ResultTask LogAssociate(const OptString& attribute, const OptString& value1,
                                  const TaxonomyPtr& taxonomy, OptLong value2, OptLong value3,
                                  const OptString& value4, OptTime clientDeviceTs, OptSnid overrideSnid,
                                  const OptVid& vid) = 0;
  virtual ResultTask LogEncryptAssociate(const StringList& encryptFields, const OptString& key,
                                         const OptString& value, const TaxonomyPtr& taxonomy, OptLong value3,
                                         const OptString& value4, OptTime clientDeviceTs,
                                         OptSnid overrideSnid, const OptVid& vid) = 0;
  virtual ResultTask LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy, const OptString& channel,
                              const OptVid& fromVid, OptSnid fromSnid, OptTime fromTs, OptInt externalSendId,
                              OptTime clientDeviceTs) = 0;
  // Drops fromPlayerId.
  virtual ResultTask LogVisit(OptBool isActive, const TaxonomyPtr& taxonomy, const OptString& channel,
                              const OptVid& fromVid, OptSnid fromSnid, OptTime fromTs, OptInt externalSendId,
                              OptTime clientDeviceTs, const OptPid& fromPlayerId);
  virtual ResultTask LogVisitSendKey(const OptString& sendKey, OptBool isActive,
                                     const OptString& overrideAppId, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogSession(core::DateTime startTs, core::DateTime endTs, OptTime activeTime,
                                const TaxonomyPtr& taxonomy, const OptString& attribute1,
                                OptTime clientDeviceTs) = 0;
  virtual ResultTask LogInstall(const OptString& channel, const OptString& sendKey,
                                const TaxonomyPtr& taxonomy, OptInt externalSendId) = 0;
  // Drops overrideFromTime, fromPlayerId.
  virtual ResultTask LogInstall(const OptString& channel, const OptString& sendKey,
                                const TaxonomyPtr& taxonomy, OptInt externalSendId, OptTime overrideFromTime,
                                const OptPid& fromPlayerId);
  virtual ResultTask LogInstallSendKey(const OptString& sendKey, OptInt externalSendId,
                                       OptTime clientDeviceTs) = 0;
  virtual ResultTask LogPreInstall(const TaxonomyPtr& taxonomy, OptTime clientDeviceTs) = 0;
  // Drops fromPlayerId.
  virtual ResultTask LogPreInstall(const TaxonomyPtr& taxonomy, OptTime clientDeviceTs,
                                   const OptPid& fromPlayerId);
  virtual ResultTask LogPreinstallSendkey(const OptString& sendKey, OptInt externalSendId,
                                          OptTime clientDeviceTs) = 0;
  virtual ResultTask LogUninstall(OptTime clientDeviceTs) = 0;
  virtual ResultTask LogSocial(const OptString& action, const VidList& targetVidList,
                               const TaxonomyPtr& taxonomy, const OptString& actionObject, OptInt amount,
                               const OptString& attribute1, OptBool sampleByUser, OptDouble sampleRate,
                               OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
                               OptTime clientDeviceTs) = 0;
  // Drops targetPlayerIds.
  virtual ResultTask LogSocial(const OptString& action, const VidList& targetVidList,
                               const TaxonomyPtr& taxonomy, const OptString& actionObject, OptInt amount,
                               const OptString& attribute1, OptBool sampleByUser, OptDouble sampleRate,
                               OptClientId targetClientId, OptInt targetGameId, OptSnid targetSnid,
                               OptTime clientDeviceTs, const PidList& targetPlayerIds);
  virtual ResultTask LogSocialNetworkTransition(Snid priorSnid, const Vid& priorVid,
                                                OptTime clientDeviceTs) = 0;
  virtual ResultTask LogMilestone(const OptString& milestone, const OptString& value,
                                  OptTime clientDeviceTs) = 0;
  virtual ResultTask LogLevel(std::int32_t level, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogGoodsPurchase(const OptString& goodsName, GoodsType goodsType,
                                      GoodsSubtype goodsSubtype, const TaxonomyPtr& taxonomy,
                                      OptDouble amount1, OptDouble totalAmount, const OptString& currency1,
                                      const OptString& currency2, const OptString& currency3,
                                      const OptString& currency4, const OptString& currencyFlow,
                                      OptDouble value1, OptDouble value2, OptDouble value3, OptDouble value4,
                                      OptDouble paidAmount, OptDouble paidBalance, OptDouble freeAmount,
                                      OptDouble freeBalance, OptDouble sampleRate, const OptString& itemCode,
                                      const OptString& imageUrl, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogGoodsUse(const OptString& goodsName, GoodsType goodsType, GoodsSubtype goodsSubtype,
                                 const TaxonomyPtr& taxonomy, OptDouble amount1, OptDouble totalAmount,
                                 const OptString& currency1, const OptString& currency2,
                                 const OptString& currency3, const OptString& currency4,
                                 const OptString& currencyFlow, OptDouble value1, OptDouble value2,
                                 OptDouble value3, OptDouble value4, OptDouble paidAmount,
                                 OptDouble paidBalance, OptDouble freeAmount, OptDouble freeBalance,
                                 OptDouble sampleRate, const OptString& useType, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogEconomy(std::int32_t amount1, const OptString& currency1, const TaxonomyPtr& taxonomy,
                                const OptString& currency2, const OptString& currency3,
                                const OptString& currency4, const OptString& currencyFlow, OptInt amount2,
                                OptInt amount3, OptInt amount4, OptInt totalAmount,
                                OptTime clientDeviceTs) = 0;
  // Converts every amount to a 32-bit integer (toward zero) and calls the integer form.
  virtual ResultTask LogEconomy(double amount1, const OptString& currency1, const TaxonomyPtr& taxonomy,
                                const OptString& currency2, const OptString& currency3,
                                const OptString& currency4, const OptString& currencyFlow, OptDouble amount2,
                                OptDouble amount3, OptDouble amount4, OptDouble totalAmount,
                                OptTime clientDeviceTs);
  virtual ResultTask LogPayment(std::int32_t amount1, const OptString& currency1, Provider provider,
                                const OptString& transId, const OptString& status, const OptString& kingdom,
                                const OptString& phylum, OptInt amount2, OptTime clientDeviceTs) = 0;
  virtual ResultTask LogUserAgent(const OptString& userAgent, const OptString& browser,
                                  const OptString& version, const OptString& os, const OptString& locale,
                                  OptTime clientDeviceTs) = 0;
  virtual ResultTask LogMessage(const VidList& toVidList, const OptString& channel, const OptString& sendKey,
                                const OptString& overrideKey1, const OptString& overrideKey2,
                                const OptString& overrideKey3, const OptString& overrideKey4,
                                const OptString& overrideKey5, OptTime overrideFromTime,
                                OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy,
                                OptClientId overrideToClientId, OptInt overrideToGameId,
                                OptSnid overrideToSnid, const OptString& status) = 0;
  // Drops fromPlayerId, targetPlayerIds.
  virtual ResultTask LogMessage(const VidList& toVidList, const OptString& channel, const OptString& sendKey,
                                const OptString& overrideKey1, const OptString& overrideKey2,
                                const OptString& overrideKey3, const OptString& overrideKey4,
                                const OptString& overrideKey5, OptTime overrideFromTime,
                                OptInt overrideExternalSendId, const TaxonomyPtr& overrideTaxonomy,
                                OptClientId overrideToClientId, OptInt overrideToGameId,
                                OptSnid overrideToSnid, const OptString& status, const OptPid& fromPlayerId,
                                const PidList& targetPlayerIds);
  virtual ResultTask LogMessageClickSendKey(const OptString& sendKey, const OptString& clickType1,
                                            const OptString& clickType2, const OptString& clickType3,
                                            OptSnid sendPrimarySnid, const OptVid& sendPrimaryVid,
                                            OptTime clientDeviceTs) = 0;
  virtual ResultTask LogMessageClick(const OptString& sendKey, const OptString& overrideChannel,
                                     const OptString& overrideKey1, const OptString& overrideKey2,
                                     const OptString& overrideKey3, const OptString& overrideKey4,
                                     const OptString& overrideKey5, const OptString& clickType1,
                                     const OptString& clickType2, const OptString& clickType3,
                                     const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
                                     OptSnid overrideFromSnid, const OptVid& overrideFromVid,
                                     OptSnid sendPrimarySnid, const OptVid& sendPrimaryVid,
                                     OptTime clientDeviceTs) = 0;
  // Drops targetPlayerId, sendPlayerId.
  virtual ResultTask LogMessageClick(const OptString& sendKey, const OptString& overrideChannel,
                                     const OptString& overrideKey1, const OptString& overrideKey2,
                                     const OptString& overrideKey3, const OptString& overrideKey4,
                                     const OptString& overrideKey5, const OptString& clickType1,
                                     const OptString& clickType2, const OptString& clickType3,
                                     const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
                                     OptSnid overrideFromSnid, const OptVid& overrideFromVid,
                                     OptSnid sendPrimarySnid, const OptVid& sendPrimaryVid,
                                     OptTime clientDeviceTs, const OptPid& targetPlayerId,
                                     const OptPid& sendPlayerId);
  virtual ResultTask LogMessageSendKey(const OptString& sendKey, const OptString& status,
                                       const VidList& toVidList, OptTime clientDeviceTs) = 0;
  // Drops toPidList.
  virtual ResultTask LogMessageSendKey(const OptString& sendKey, const OptString& status,
                                       const VidList& toVidList, OptTime clientDeviceTs,
                                       const PidList& toPidList);
  // Passes the player ids on as absent.
  virtual SendKeyTask BuildSendKey(const OptString& channel, const TaxonomyPtr& taxonomy,
                                   OptInt externalSendId, OptClientId fromClientId, OptClientId toClientId,
                                   OptInt toGameId, OptSnid toSnid, const OptVid& toVid);
  virtual SendKeyTask BuildSendKey(const OptString& channel, const TaxonomyPtr& taxonomy,
                                   OptInt externalSendId, OptClientId fromClientId, OptClientId toClientId,
                                   OptInt toGameId, OptSnid toSnid, const OptVid& toVid,
                                   const OptPid& fromPlayerId, const OptPid& targetPlayerId,
                                   const OptPid& sendPlayerId) = 0;
  // Passes the player ids on as absent.
  virtual SendKeyTask RebuildSendKey(const OptString& sendKeyOld, const OptString& overrideChannel,
                                     const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
                                     const OptString& overrideKey1, const OptString& overrideKey2,
                                     const OptString& overrideKey3, const OptString& overrideKey4,
                                     const OptString& overrideKey5, OptBool setNewSendTime,
                                     OptClientId overrideFromClientId, OptClientId overrideToClientId,
                                     OptInt overrideToGameId, OptSnid overrideToSnid,
                                     const OptVid& overrideToVid);
  virtual SendKeyTask RebuildSendKey(const OptString& sendKeyOld, const OptString& overrideChannel,
                                     const TaxonomyPtr& overrideTaxonomy, OptInt overrideExternalSendId,
                                     const OptString& overrideKey1, const OptString& overrideKey2,
                                     const OptString& overrideKey3, const OptString& overrideKey4,
                                     const OptString& overrideKey5, OptBool setNewSendTime,
                                     OptClientId overrideFromClientId, OptClientId overrideToClientId,
                                     OptInt overrideToGameId, OptSnid overrideToSnid,
                                     const OptVid& overrideToVid, const OptPid& overrideFromPlayerId,
                                     const OptPid& overrideTargetPlayerId,
                                     const OptPid& overrideSendPlayerId) = 0;
  virtual ResultTask LogConversionValue(std::int32_t value) = 0;
  virtual ResultTask LogIosAppTrackingTransparencyConsent(const OptString& attAuthStatus,
                                                          const OptString& attSurface) = 0;
  virtual ResultTask LogIosAppTrackingTransparencyConsent(const OptString& attSurface) = 0;
  virtual ResultTask LogIosAdNetworkAttributionRegistration() = 0;
  // An already completed success.
  virtual ResultTask LogWindowsAdTracking();
  virtual AnalyticsFlowTask GetAnalyticsFlow(const OptString& appId) = 0;
  virtual AnalyticsFlowTask GetSandboxAndAnalyticsFlow(const OptString& appId) = 0;
  virtual MultiTask LogMulti(const CallList& trackCalls) = 0;
  virtual BatchTask LogBatch(const CallList& trackCalls) = 0;
  virtual EventTask LogEvent(const TrackEventPtr& trackEvent) = 0;
  virtual EventsTask LogEvents(const EventList& trackEvents) = 0;
  virtual MultiTask LogMultiCount(const CallList& trackCalls) = 0;
  virtual std::shared_ptr<TrackCallFactoryBase> GetTrackCallFactory() = 0;
  // The cold app load id, drawn once per process start.
  virtual OptLong AppLoadId() = 0;
  // The app load id current for this service.
  virtual OptLong CurrentAppLoadId() = 0;
  // The session's Vid / player id in decimal; absent without a session.
  virtual OptString CurrentVid() = 0;
  virtual OptString CurrentPlayerId() = 0;
  virtual OptLong InitializeAppLoadId() = 0;
  virtual OptLong InitializeAppLoadId(const OptString& action, bool analyticsTriggered) = 0;
  virtual OptLong RefreshAppLoadId() = 0;
  virtual OptLong RefreshAppLoadId(const OptString& action, bool analyticsTriggered) = 0;

  // Set by an implementation whose identity scheme is the Draft4 one.
  bool IsThisDraft4Strategy() const { return isThisDraft4Strategy_; }

 protected:
  TrackServiceBase() = default;

  static std::int32_t ToInt32Truncated(double value);
  static OptInt ToInt32Truncated(OptDouble value);

  bool isThisDraft4Strategy_ = false;
};

}  // namespace kavrik::kit::track
